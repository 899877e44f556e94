// The pictures of the main window's toolbar and its image combos, drawn by
// the program itself as one set.
#pragma once

#include <QIcon>

namespace toolbar_pictures {

// The toolbar's image list, 1-based: 1 viewpoint, 2 store, 3 plot,
// 4 superimpose mode, 5 single-graph mode, 6 print, 7 save, 8 surface set-up, 9 help.
QIcon toolbar(int n);
// Line thickness 1-4.
QIcon thickness(int n);
// Line style 1-4: solid, dash, dot, dash dot.
QIcon style(int n);
// Stereo type 1-3: none, stereo pair, red/blue.
QIcon stereo(int n);

} // namespace toolbar_pictures
