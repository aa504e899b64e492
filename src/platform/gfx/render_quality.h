// How much a frame may spend on the 3D picture: the share of the window's width and height it
// is drawn at (scaled up when it is presented; the interface always gets every pixel), and
// whether surfaces are lit the cheaper way (one shadow sample, no highlights, no point light).
#pragma once

namespace solvane {

struct RenderQuality {
    float scale = 1.0f;  // per axis, 0.25 to 1
    bool cheap_lighting = false;

    bool operator==(const RenderQuality& o) const { return scale == o.scale && cheap_lighting == o.cheap_lighting; }
};

}  // namespace solvane
