// How much a frame may spend on the 3D picture: the share of the window's width and height it
// is drawn at (scaled up when it is presented; the interface always gets every pixel), whether
// surfaces are lit the cheaper way (one shadow sample, no highlights, no point light), how many
// of its pixels one cell of a coarse copy of a distant mesh may look (1: the change is unseen),
// whether the opaque objects are handed to the driver in parts (a renderer that draws on the CPU
// bins every draw first and only rasterises what it was handed, so each part it is given early is
// drawn on its other threads while the rest is still being sent), and how far textures seen at a
// glancing angle are sharpened: on a renderer that draws on the CPU each step of it costs about
// one more filtered lookup a pixel, and the road and pavement fill much of the picture.
#pragma once

namespace solvane {

struct RenderQuality {
    float scale = 1.0f;  // per axis, 0.25 to 1
    bool cheap_lighting = false;
    bool submit_in_parts = false;
    float coarse_cell_px = 1.0f;  // 1 to 4
    float anisotropy = 4.0f;      // 1 (none) to 4, where the driver offers it

    bool operator==(const RenderQuality& o) const {
        return scale == o.scale && cheap_lighting == o.cheap_lighting && coarse_cell_px == o.coarse_cell_px &&
               submit_in_parts == o.submit_in_parts && anisotropy == o.anisotropy;
    }
};

}  // namespace solvane
