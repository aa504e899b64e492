// A character figure made from a rigged, animated model: five heroes and every pedestrian on
// the two shared runner bodies (clothing coloured by a shader, trainers built on the feet), and
// the two complete authored heroes. The figure scales its model by the head bone, shows one
// hair style, dims itself for the lineup, and plays clips only when `animate` says so: the
// platform's clock never moves it, so a pose can show a still frame at an exact point of a clip.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/gfx/model.h"
#include "platform/gfx/node.h"

namespace solvane {

class TovrinAssets;

// Plays clips by hand: a current clip and its time, and the clip it is fading in from.
struct V1Animator {
    const AnimationClip* current = nullptr;
    double time = 0.0;
    bool loops = false;
    const AnimationClip* fading_from = nullptr;
    double from_time = 0.0;
    double fade_left = 0.0;
    double fade_length = 0.0;

    bool playing() const { return current != nullptr; }
    void stop() { *this = V1Animator(); }
};

class V1Character {
public:
    using Style = nlohmann::json;

    static constexpr const char* FEMALE_BODY = "runner-female.glb";
    static constexpr const char* MALE_BODY = "runner-male.glb";
    static constexpr std::uint32_t SNEAKER_BLUE = 0x61d4f3;
    static constexpr std::uint32_t DEFAULT_SOLE = 0x282424;
    static constexpr std::uint32_t TRAINER_TRIM = 0xe3b361;
    static constexpr std::uint32_t TRAINER_FOAM = 0xe0e1d5;
    static constexpr std::uint32_t DEFAULT_HAIR = 0x151515;
    static constexpr std::uint32_t EYE_COLOR = 0x2b1b12;
    static constexpr std::uint32_t PACK_COLOR = 0x365d45;
    static constexpr std::uint32_t POCKET_COLOR = 0x6e9461;
    static constexpr std::uint32_t PORTRAIT_LAYER = 2;

    // The figure's node is made under `parent`; the caller places it.
    V1Character(TovrinAssets& assets, Node* parent);
    V1Character(const V1Character&) = delete;
    V1Character& operator=(const V1Character&) = delete;

    // False with a message in `error` when the model cannot be loaded; the figure then stays empty.
    bool build(const Style& style, bool pedestrian, std::string& error);
    void gear(bool has_pack, bool has_shoes);
    void portrait();
    void race(double seconds, double metres_per_second);
    void animate(const std::string& name, double seconds, double speed = 1.0, double length = 0.0);
    // Stops the animation and forgets the clip, so the next one starts without a cross-fade.
    void stop();

    // A blend shape's weight on one mesh node of the model; it holds until changed.
    void set_shape(int node_index, int shape, float weight);

    Node* node = nullptr;  // the figure, facing −z
    Node* holder = nullptr;  // scales the model and turns it from +z to −z
    V1Animator animator;
    std::unique_ptr<ModelInstance> actor;
    MaterialRef paint;  // the clothing of a runner body; none for authored figures
    std::string clip;
    Color shoe_dye = Color::hex(0xffffff);
    std::vector<MeshInstance*> trainer_tops;
    double trainer_light = 1.0;
    Node* pack = nullptr;
    double normal_height = 1.68;
    double sprint_rate = 1.0;
    double stride_bias = 0.0;
    bool portrait_sampled = false;
    std::string portrait_clip = "Idle";
    bool authored = false;
    double model_scale = 1.0;

    // Where a style's `asset` lies ("assets/heroes/Lirae.glb", "scenes/Veska").
    static std::string asset_file(const std::string& asset);

private:
    void show_pose();
    // The runner body's clothing shader in the style's colours.
    void paint_clothes(const Style& style);
    // Each mesh of the model in its paint, light layers and shadow, one hair style shown.
    void dress_meshes(const Style& style, const ModelData& data, bool pedestrian, int shape);
    void build_trainers(const Style& style);
    void build_pack();
    void dim_authored_mesh(MeshInstance& mesh);

    TovrinAssets& assets_;
    Pose rest_;
    Pose pose_;
    Pose from_;
    Pose to_;
    std::vector<std::vector<float>> shapes_;  // per model node
};

}  // namespace solvane
