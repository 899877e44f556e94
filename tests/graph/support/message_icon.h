// Which icon the message box shows, read back from its pictures.
#pragma once

class mesage_box;

// The icon code the box shows: 16, 32, 48 or 64 by its picture, 0 for none.
int shown_icon(const mesage_box& f);
