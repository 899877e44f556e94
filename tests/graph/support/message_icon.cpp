/*
 * Finds the shown icon's code by comparing picture cache keys.
 */
#include "graph/support/message_icon.h"

#include "graph/state/mesage_box.h"

int shown_icon(const mesage_box& f)
{
    if (!f.mes_icon.has_picture())
        return 0;
    // The code is (index + 1) * 16, so index 2 gives 48.
    for (std::size_t i = 0; i < f.Image1.size(); ++i)
        if (f.Image1[i] && f.Image1[i]->has_picture() &&
            f.Image1[i]->picture().cacheKey() == f.mes_icon.picture().cacheKey())
            return static_cast<int>(i + 1) * 16;
    return 0;
}
