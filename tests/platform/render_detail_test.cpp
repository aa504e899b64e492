#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "gl_fixture.h"
#include "platform/gfx/shapes.h"

namespace solvane {
namespace {

using testing::draw;
using testing::gl;

MaterialRef flat() {
    auto m = std::make_shared<Material>();
    m->unshaded = true;
    return m;
}

void plain(Scene& s) {
    s.environment.sky.enabled = false;
    s.environment.sun.enabled = false;
    s.camera.position = {0, 0, 3};
    s.camera.look_at({0, 0, 0});
}

TEST(RenderDetail, TheDistantCopyIsDrawnWhereTheMeshLooksSmall) {
    SOLVANE_NEED_GL();
    const MeshRef fine = sphere_mesh(0.5f, 24, 12);
    const int fine_triangles = int(fine->triangle_count());
    struct Case {
        float z;  // the ball's place; the camera stands at z = 3
        int triangles;
    };
    // A metre-wide ball's bounds span 6 pixels of this 48-pixel picture from 12 m away.
    for (const Case& c : {Case{0.0f, fine_triangles}, Case{-6.0f, fine_triangles}, Case{-14.0f, 12},
                          Case{-40.0f, 12}}) {
        SCOPED_TRACE(c.z);
        Scene s;
        plain(s);
        auto* ball = s.root.add<MeshInstance>(fine, flat());
        ball->distant = {{box_mesh({0.8f, 0.8f, 0.8f}), 6.0f}};
        ball->position.z = c.z;
        draw(s);
        EXPECT_EQ(gl().renderer->stats().triangles, c.triangles);
    }
    {
        // Even where the quality lets cells look larger, a mesh's own copies keep to theirs.
        RenderQuality quality;
        quality.coarse_cell_px = 2.0f;
        gl().renderer->set_quality(quality);
        Scene s;
        plain(s);
        auto* ball = s.root.add<MeshInstance>(fine, flat());
        ball->distant = {{box_mesh({0.8f, 0.8f, 0.8f}), 6.0f}};
        ball->position.z = -6.0f;
        draw(s);
        gl().renderer->set_quality(RenderQuality{});
        EXPECT_EQ(gl().renderer->stats().triangles, fine_triangles);
    }
    Scene s;
    plain(s);
    auto* speck = s.root.add<MeshInstance>(fine, flat());
    speck->distant = {{std::make_shared<Mesh>(), 6.0f}};  // too small to draw from afar
    speck->position.z = -40.0f;
    draw(s);
    EXPECT_EQ(gl().renderer->stats().objects, 0);
}

TEST(RenderDetail, TheShadowMapTakesTheCopyThatSuitsItsOwnTexels) {
    SOLVANE_NEED_GL();
    const MeshRef fine = sphere_mesh(0.5f, 24, 12);
    const int fine_triangles = int(fine->triangle_count());
    struct Case {
        const char* where;
        float z;                // the camera stands at z = 3, looking toward −z
        float shadow_distance;  // the map's 2048 texels span 1.2 times this
        int shadow_triangles;
    };
    // The ball's bounds span about 1478 ÷ distance pairs of texels.
    const Case cases[] = {
        {"sharp shadows", 0.0f, 10.0f, fine_triangles},
        {"the street's shadows", 0.0f, 33.0f, 12},
        {"shadows too coarse to show it", 0.0f, 200.0f, 0},
        {"behind the camera, its shadow ahead", 5.0f, 33.0f, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Scene s;
        plain(s);
        s.environment.sun.enabled = true;
        s.environment.sun.shadow_distance = c.shadow_distance;
        auto* ball = s.root.add<MeshInstance>(fine, flat());
        ball->distant = {{box_mesh({0.8f, 0.8f, 0.8f}), 50.0f}, {std::make_shared<Mesh>(), 10.0f}};
        ball->position.z = c.z;
        draw(s);
        const FrameStats& stats = gl().renderer->stats();
        EXPECT_EQ(stats.shadow_triangles, c.shadow_triangles);
        // In the picture it spans about 24 pixels from 3 m: the box, whatever the shadow takes.
        EXPECT_EQ(stats.triangles - stats.shadow_triangles, c.z < 3.0f ? 12 : 0);
    }
}

TEST(RenderDetail, PropsWithoutACopyOfTheirOwnTurnCoarseOnlyWhereACellLooksUnderAPixel) {
    SOLVANE_NEED_GL();
    const MeshRef fine = sphere_mesh(0.5f, 24, 12);
    const int fine_triangles = int(fine->triangle_count());
    enum class As { MESH, BATCH_COPY, CHANGED_BATCH_COPY };
    struct Case {
        float z;  // the camera stands at z = 3
        As as;
        bool coarse;
    };
    // An eighth of this metre-wide ball looks under a pixel from about 5 m away.
    const Case cases[] = {
        {0.0f, As::MESH, false},        {-1.0f, As::MESH, false},       {-4.0f, As::MESH, true},
        {-40.0f, As::MESH, true},       {0.0f, As::BATCH_COPY, false},  {-1.0f, As::BATCH_COPY, false},
        {-4.0f, As::BATCH_COPY, true},  {-40.0f, As::BATCH_COPY, true},
        {-40.0f, As::CHANGED_BATCH_COPY, false},  // its vertices may move: a copy would fall behind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.z << " as " << int(c.as));
        const MeshRef mesh = sphere_mesh(0.5f, 24, 12);
        if (c.as == As::CHANGED_BATCH_COPY) mesh->changed();
        Scene s;
        plain(s);
        if (c.as == As::MESH) {
            s.root.add<MeshInstance>(mesh, flat())->position.z = c.z;
        } else {
            auto* batch = s.root.add<Batch>();
            batch->mesh = mesh;
            batch->material = flat();
            batch->transforms = {glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, c.z})};
        }
        draw(s);
        const int triangles = gl().renderer->stats().triangles;
        EXPECT_EQ(gl().renderer->stats().objects, 1);
        if (c.coarse) {
            EXPECT_GT(triangles, 0);
            EXPECT_LT(triangles, fine_triangles);
        } else {
            EXPECT_EQ(triangles, fine_triangles);
        }
    }
}

TEST(RenderDetail, FartherPropsTurnCoarserStepByStep) {
    SOLVANE_NEED_GL();
    // This metre-wide ball's bounds span 72 ÷ d pixels of the 48-pixel picture from d metres; an
    // eighth, a quarter and a half of it look under a pixel from about 5, 10 and 21 m away.
    const MeshRef probe = sphere_mesh(0.5f, 24, 12);
    const std::vector<CoarseCopy> ladder = coarse_copies(*probe, 1.0f / 8.0f, 3);
    ASSERT_EQ(ladder.size(), 3u);
    std::vector<int> triangles{int(probe->triangle_count())};
    for (const CoarseCopy& copy : ladder) triangles.push_back(int(copy.mesh->triangle_count()));
    struct Case {
        float z;  // the camera stands at z = 3
        bool batch;
        std::size_t level;  // 0: the ball itself, then its copies finest first
        float cell_px = 1.0f;  // how many pixels a cell may look
    };
    const Case cases[] = {{0.0f, false, 0},      {-1.5f, false, 0},     {-3.0f, false, 1},  {-6.0f, false, 1},
                          {-9.0f, false, 2},     {-16.0f, false, 2},    {-20.0f, false, 3}, {-60.0f, false, 3},
                          {0.0f, true, 0},       {-3.0f, true, 1},      {-9.0f, true, 2},   {-60.0f, true, 3},
                          {0.5f, false, 0, 2.0f}, {0.0f, false, 1, 2.0f}, {-1.5f, false, 1, 2.0f}, {-9.0f, false, 3, 2.0f},
                          {-1.5f, true, 1, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.z << (c.batch ? " in a batch" : "") << " with cells of " << c.cell_px);
        RenderQuality quality;
        quality.coarse_cell_px = c.cell_px;
        gl().renderer->set_quality(quality);
        Scene s;
        plain(s);
        const MeshRef mesh = sphere_mesh(0.5f, 24, 12);
        if (c.batch) {
            auto* batch = s.root.add<Batch>();
            batch->mesh = mesh;
            batch->material = flat();
            batch->transforms = {glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, c.z})};
        } else {
            s.root.add<MeshInstance>(mesh, flat())->position.z = c.z;
        }
        draw(s);
        gl().renderer->set_quality(RenderQuality{});
        EXPECT_EQ(gl().renderer->stats().objects, 1);
        EXPECT_EQ(gl().renderer->stats().triangles, triangles[c.level]);
    }
}

TEST(RenderDetail, EachCopyOfABatchIsDrawnOnceNearOrFar) {
    SOLVANE_NEED_GL();
    Scene s;
    plain(s);
    auto* batch = s.root.add<Batch>();
    batch->mesh = sphere_mesh(0.5f, 24, 12);
    batch->material = flat();
    for (float z : {0.0f, -1.0f, -4.0f, -20.0f, -40.0f})
        batch->transforms.push_back(glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, z}));
    draw(s);
    EXPECT_EQ(gl().renderer->stats().objects, 5);
    // The near copies, the one a little way off, the two far ones (the coarsest), the screen.
    EXPECT_EQ(gl().renderer->stats().draw_calls, 4);
}

TEST(RenderDetail, CopiesOfABatchAreCulledOneByOne) {
    SOLVANE_NEED_GL();
    Scene s;
    plain(s);
    auto* batch = s.root.add<Batch>();
    batch->mesh = box_mesh();
    batch->material = flat();
    for (const glm::vec3& at : {glm::vec3(0, 0, 0), glm::vec3(0, 0, 10), glm::vec3(40, 0, 0),
                                glm::vec3(0.5f, 0, -1)})
        batch->transforms.push_back(glm::translate(glm::mat4(1.0f), at));
    draw(s);
    EXPECT_EQ(gl().renderer->stats().objects, 2);  // behind the camera and far aside: left out
    EXPECT_EQ(gl().renderer->stats().culled, 2);
    EXPECT_EQ(gl().renderer->stats().draw_calls, 2);  // one for the batch, one to the screen
}

TEST(RenderDetail, PosedFiguresAreCulledWhereThePoseCarriesThem) {
    SOLVANE_NEED_GL();
    struct Case {
        const char* where;
        float node_z;    // the camera stands at z = 3, looking toward −z
        glm::vec3 pose;  // where the joint carries the figure from its node
        bool drawn;
    };
    const Case cases[] = {
        {"in view", 0.0f, {0, 0, 0}, true},
        {"carried behind the camera", 0.0f, {0, 0, 10}, false},
        {"carried far aside", 0.0f, {40, 0, 0}, false},
        {"its node behind the camera, carried back into view", 10.0f, {0, 0, -10}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Scene s;
        plain(s);
        const MeshRef mesh = box_mesh({0.8f, 0.8f, 0.8f});
        mesh->joints.assign(mesh->positions.size(), glm::u16vec4(1, 0, 0, 0));
        mesh->weights.assign(mesh->positions.size(), glm::vec4(1, 0, 0, 0));
        auto* figure = s.root.add<MeshInstance>(mesh, flat());
        figure->position.z = c.node_z;
        figure->joint_matrices = std::make_shared<std::vector<glm::mat4>>(
            std::vector<glm::mat4>{glm::mat4(1.0f), glm::translate(glm::mat4(1.0f), c.pose)});
        draw(s);
        EXPECT_EQ(gl().renderer->stats().objects, c.drawn ? 1 : 0);
        EXPECT_EQ(gl().renderer->stats().culled, c.drawn ? 0 : 1);
    }
}

TEST(RenderDetail, PartsFarSmallerThanAPixelAreLeftOut) {
    SOLVANE_NEED_GL();
    Scene s;
    plain(s);
    // A centimetre box 40 m away spans about a fiftieth of a pixel of this 48-pixel picture.
    s.root.add<MeshInstance>(box_mesh({0.01f, 0.01f, 0.01f}), flat())->position.z = -40.0f;
    s.root.add<MeshInstance>(box_mesh({2.0f, 2.0f, 2.0f}), flat())->position.z = -40.0f;
    draw(s);
    EXPECT_EQ(gl().renderer->stats().objects, 1);
}

}  // namespace
}  // namespace solvane
