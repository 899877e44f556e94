// The store's links to the entry form and the plot command: the loaded
// function goes into the entry frame of its kind and is drawn.
#pragma once

namespace store_view {
void clear_drawing();
void plot();
}
