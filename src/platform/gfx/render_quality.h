// How much a frame may spend on the 3D picture: the share of the window's width and height it
// is drawn at (scaled up when it is presented; the interface always gets every pixel), whether
// surfaces are lit the cheaper way (one shadow sample, no highlights, no point light), and how
// many of its pixels one cell of a coarse copy of a distant mesh may look (1: the change is unseen).
#pragma once

namespace solvane {

struct RenderQuality {
    float scale = 1.0f;  // per axis, 0.25 to 1
    bool cheap_lighting = false;
    float coarse_cell_px = 1.0f;  // 1 to 4

    bool operator==(const RenderQuality& o) const {
        return scale == o.scale && cheap_lighting == o.cheap_lighting && coarse_cell_px == o.coarse_cell_px;
    }
};

}  // namespace solvane
