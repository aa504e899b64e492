// The game's one 3D world: sky, fog and sun, an endless township street of wrapping road
// tiles and scenery rows from the street data, traffic and pedestrians, the skyline, the
// hero figure, the group for the road views, and the camera. The runner stays at z = 0
// facing −z; everything else is placed by the runner's distance. Outside a run the same
// street is the hero's portrait set (the showcase).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "domain/runner.h"
#include "platform/gfx/scene.h"
#include "presentation/world/hero_rig.h"
#include "presentation/world/v1_character.h"
#include "presentation/world/v1_model_data.h"

namespace solvane {

class TovrinAssets;

class TovrinStreet {
public:
    static constexpr double TILE = 21.0;
    static constexpr int PIECES = 9;
    static inline const glm::vec3 SIDE_SCALE{0.84f, 0.88f, 0.84f};
    static constexpr double SPAN = 260.0;
    static constexpr int ROWS = 10;
    static constexpr double ROW_LENGTH = 26.0;  // street-data units of plan in one row
    static constexpr double PLAN_LOWERING = 16.0;
    static constexpr double KERB_INSET = 1.32;  // facades and people move this far toward the road
    static constexpr double VISIBLE_NEAR = 13.0, VISIBLE_FAR = -55.0;
    static constexpr const char* SWAPPED_SIGN = "SIMVA HARDWARE";

    struct Pedestrian {
        std::unique_ptr<V1Character> node;
        V1PlanEntry entry;
    };
    struct Traffic {
        Node* node = nullptr;
        V1PlanEntry entry;
        std::vector<Node*> wheels;
    };

    // Builds into the scene: its environment, its camera and a new group under its root.
    TovrinStreet(TovrinAssets& assets, Scene& scene);
    TovrinStreet(const TovrinStreet&) = delete;
    TovrinStreet& operator=(const TovrinStreet&) = delete;

    void layout(double distance);
    void follow(const TovrinRunner& model, double dt, bool steady, bool debug);
    void drag_view(glm::vec2 delta);
    void lineup(int index);
    void showcase(double clock, double blend, bool shop = false, double dt = 1.0 / 60.0, bool gallery = false,
                  bool explore = false);

    // The pure rules of placement, shared with the tests.
    static double tile_z(double distance, int tile);
    static double scenery_distance(double distance);
    static double wrap_street(double z);
    static int row_region(double lowered_z);
    static glm::vec3 facade_offset(double plan_x, double lowered_z);
    // The place of a kombi or person of the plan (z lowered) for a travel and a street time.
    static glm::vec3 side_position(const V1PlanEntry& entry, double travel, double time);
    // The sign a facade part shows instead of its own, if any.
    static std::optional<std::string> swapped_sign(const std::string& text, double plan_x, double lowered_z);
    static double portrait_kombi_z(int index, double time);

    Camera& camera;
    Environment& lighting;
    Node* root = nullptr;
    std::unique_ptr<TovrinHeroRig> hero;
    Node* props = nullptr;
    MeshInstance* hero_box = nullptr;
    std::vector<Node*> sections;
    std::vector<Node*> shop_rows;
    std::vector<Pedestrian> pedestrians;
    std::vector<Traffic> traffic;
    Node* skyline = nullptr;
    glm::vec3 camera_target{0.0f};
    MaterialRef pave;
    double street_time = 0.0;
    double flight_camera_y = 0.0;
    double course_shift = 0.0;

    Node* showcase_corner = nullptr;
    Node* shop_stage = nullptr;
    std::vector<std::unique_ptr<TovrinHeroRig>> neighbours;
    glm::vec2 orbit{0.22f, 0.15f};

    // Builders, public so the tests can take a street apart piece by piece.
    MeshInstance* floor_quad(Node* parent, glm::vec3 at, glm::vec2 size, const MaterialRef& material);
    MeshInstance* prop_box(Node* parent, glm::vec3 offset, glm::vec3 ratio, glm::vec3 at, glm::vec3 size,
                           const Color& tint);
    void dress_front(Node* parent, const V1PlanEntry& entry, glm::vec3 offset, glm::vec3 ratio);
    void dress_stall(Node* parent, glm::vec3 offset, glm::vec3 ratio, int seed);
    // Merges the parent's parts that share a mesh into instanced batches; untextured ones
    // share `plain`, their colours carried per instance.
    static void batch(Node* parent, const MaterialRef& plain);

private:
    void build_environment();
    void build_street();
    void add_facade(const V1PlanEntry& entry);
    void add_pedestrian(const V1PlanEntry& entry);
    void add_traffic(const V1PlanEntry& entry);
    void build_showcase_corner();
    void build_shop_stage();
    void position_side(Pedestrian& person, double travel);
    void position_side(Traffic& kombi, double travel);
    void spin_wheels(Traffic& kombi, double speed);
    void animate_street(double dt);
    void animate_portrait_street(double dt);
    void set_fog(float start, float end);
    void aim_camera(glm::vec3 eye, glm::vec3 look, double blend);

    TovrinAssets& assets_;
};

}  // namespace solvane
