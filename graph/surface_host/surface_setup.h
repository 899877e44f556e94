// The set-up form of the surface view: its colours and fonts.
#pragma once

void open_surface_setup();
