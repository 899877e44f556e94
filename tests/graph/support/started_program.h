// The program as it stands after start-up, made once per test run in a fresh
// data folder and taken down before the application ends.
#pragma once

class PX_mdi;

// The started main window (MDIForm_Load has run).
PX_mdi& started_program();
