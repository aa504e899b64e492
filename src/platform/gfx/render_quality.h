// How much a frame may spend on the 3D picture: the share of the window's width and height it
// is drawn at (scaled up when it is presented; the interface always gets every pixel), and
// whether surfaces are lit the cheaper way (one shadow sample, no highlights, no point light),
// and whether the opaque objects are handed to the driver in parts: a renderer that draws on
// the CPU bins every draw first and only rasterises what it was handed, so each part it is
// given early is drawn on its other threads while the rest is still being sent.
#pragma once

namespace solvane {

struct RenderQuality {
    float scale = 1.0f;  // per axis, 0.25 to 1
    bool cheap_lighting = false;
    bool submit_in_parts = false;

    bool operator==(const RenderQuality& o) const {
        return scale == o.scale && cheap_lighting == o.cheap_lighting && submit_in_parts == o.submit_in_parts;
    }
};

}  // namespace solvane
