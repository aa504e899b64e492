/*
 * Loads glTF models and plays them. `ModelData::load` parses the file, then reads meshes, nodes,
 * skins and clips in that order, since each later step checks its numbers against what is already
 * there, and finally builds the coarse copies for distant drawing. The data is then shared, and
 * each `ModelInstance` makes its own scene nodes from it. A frame usually samples a clip into a
 * `Pose`, may blend it with another, and hands it to `apply`, which moves the nodes, reshapes
 * meshes whose weights changed and recomputes the joint matrices.
 */
#include "platform/gfx/model.h"

#include <algorithm>
#include <optional>
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>

#include <tiny_gltf.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/gfx/distant_mesh.h"
#include "platform/window/asset_paths.h"

namespace solvane {
namespace {

// An accessor's elements as floats (normalised integers become 0..1 or −1..1), or false
// when the file's numbers point outside its buffers.
bool read_accessor(const tinygltf::Model& m, int index, std::vector<float>& out, int& width, std::string& error) {
    out.clear();
    if (index < 0 || std::size_t(index) >= m.accessors.size()) {
        error = "an accessor is missing";
        return false;
    }
    const tinygltf::Accessor& a = m.accessors[std::size_t(index)];
    if (a.sparse.isSparse) {
        error = "sparse accessors are not read; export the model without them";
        return false;
    }
    width = tinygltf::GetNumComponentsInType(std::uint32_t(a.type));
    const int size = tinygltf::GetComponentSizeInBytes(std::uint32_t(a.componentType));
    if (width <= 0 || size <= 0) {
        error = "an accessor has an unknown type";
        return false;
    }
    out.assign(a.count * std::size_t(width), 0.0f);
    if (a.bufferView < 0) return true;  // all zeros, as the format says
    if (std::size_t(a.bufferView) >= m.bufferViews.size()) {
        error = "a buffer view is missing";
        return false;
    }
    const tinygltf::BufferView& view = m.bufferViews[std::size_t(a.bufferView)];
    if (view.buffer < 0 || std::size_t(view.buffer) >= m.buffers.size()) {
        error = "a buffer is missing";
        return false;
    }
    const std::vector<unsigned char>& data = m.buffers[std::size_t(view.buffer)].data;
    const std::size_t element = std::size_t(size) * std::size_t(width);
    // A stride of 0 means the elements lie packed one after another.
    const std::size_t stride = view.byteStride ? view.byteStride : element;
    const std::size_t start = view.byteOffset + a.byteOffset;
    // The last element needs only its own bytes, not a whole stride: three float vec3 with a
    // stride of 16 need 16 * 2 + 12 = 44 bytes, not 48. The range is tested against the whole
    // buffer and against the view, and an accessor with no elements passes.
    if (a.count > 0 && (start + stride * (a.count - 1) + element > data.size() ||
                        a.byteOffset + stride * (a.count - 1) + element > view.byteLength)) {
        error = "an accessor runs past the end of its buffer";
        return false;
    }
    for (std::size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = data.data() + start + i * stride;
        for (int c = 0; c < width; ++c) {
            const unsigned char* q = p + std::size_t(c) * std::size_t(size);
            float v = 0.0f;
            switch (a.componentType) {
                // Copied bytewise, because the data need not be aligned for a float.
                case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&v, q, 4); break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = a.normalized ? float(*q) / 255.0f : float(*q); break;
                case TINYGLTF_COMPONENT_TYPE_BYTE: {
                    const auto s = std::int8_t(*q);
                    // Signed bytes reach −128, and −128 / 127 is just below −1, hence the clamp.
                    v = a.normalized ? std::max(float(s) / 127.0f, -1.0f) : float(s);
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    std::uint16_t s;
                    std::memcpy(&s, q, 2);
                    v = a.normalized ? float(s) / 65535.0f : float(s);
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_SHORT: {
                    std::int16_t s;
                    std::memcpy(&s, q, 2);
                    v = a.normalized ? std::max(float(s) / 32767.0f, -1.0f) : float(s);
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    std::uint32_t s;
                    std::memcpy(&s, q, 4);
                    v = float(s);
                    break;
                }
                default: error = "an accessor has an unknown component type"; return false;
            }
            out[i * std::size_t(width) + std::size_t(c)] = v;
        }
    }
    return true;
}

// Fills `out` with vertex numbers. 32-bit indices are copied directly; smaller ones go through
// `read_accessor`. It checks only that the numbers can be read; `build_primitive` tests them
// against the vertex count.
bool read_indices(const tinygltf::Model& m, int index, std::vector<std::uint32_t>& out, std::string& error) {
    if (index < 0 || std::size_t(index) >= m.accessors.size()) {
        error = "an index accessor is missing";
        return false;
    }
    const tinygltf::Accessor& a = m.accessors[std::size_t(index)];
    if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT && !a.sparse.isSparse) {
        // Too large for floats to carry exactly: read the words themselves.
        if (a.bufferView < 0 || std::size_t(a.bufferView) >= m.bufferViews.size() ||
            m.bufferViews[std::size_t(a.bufferView)].buffer < 0 ||
            std::size_t(m.bufferViews[std::size_t(a.bufferView)].buffer) >= m.buffers.size()) {
            error = "an index buffer is missing";
            return false;
        }
        const tinygltf::BufferView& view = m.bufferViews[std::size_t(a.bufferView)];
        const auto& data = m.buffers[std::size_t(view.buffer)].data;
        const std::size_t start = view.byteOffset + a.byteOffset;
        if (start + a.count * 4 > data.size()) {
            error = "indices run past the end of their buffer";
            return false;
        }
        // The words are taken as packed, whatever stride the view gives.
        out.resize(a.count);
        std::memcpy(out.data(), data.data() + start, a.count * 4);
        return true;
    }
    std::vector<float> values;
    int width = 0;
    // 8-bit and 16-bit indices survive the trip through floats exactly, as a float holds every
    // whole number up to 2^24. Sparse indices of any size also arrive here and are refused with a
    // message.
    if (!read_accessor(m, index, values, width, error)) return false;
    out.assign(values.begin(), values.end());
    return true;
}

// Turns a linear factor into the sRGB form that `Color` holds. Missing components count as 1, and
// alpha is read only when `n` is 4; it is not converted, since alpha is not a colour value.
Color srgb_from_linear(const std::vector<double>& v, std::size_t n) {
    auto at = [&v](std::size_t i, double fallback) { return float(i < v.size() ? v[i] : fallback); };
    return Color{linear_to_srgb(at(0, 1.0)), linear_to_srgb(at(1, 1.0)), linear_to_srgb(at(2, 1.0)),
                 n > 3 ? at(3, 1.0) : 1.0f};
}

// Returns null, meaning no texture, for a missing or unusable image instead of failing the load.
// `images` is indexed by image and not by texture, so several textures that use one image share a
// single `Texture`.
TextureRef texture_of(const tinygltf::Model& m, int texture, std::vector<TextureRef>& images) {
    if (texture < 0 || std::size_t(texture) >= m.textures.size()) return nullptr;
    const int source = m.textures[std::size_t(texture)].source;
    if (source < 0 || std::size_t(source) >= m.images.size()) return nullptr;
    if (images[std::size_t(source)]) return images[std::size_t(source)];
    const tinygltf::Image& image = m.images[std::size_t(source)];
    if (image.width <= 0 || image.height <= 0 || image.bits != 8 || image.component < 1 || image.component > 4)
        return nullptr;
    const std::size_t count = std::size_t(image.width) * std::size_t(image.height);
    if (image.image.size() < count * std::size_t(image.component)) return nullptr;
    // Starting from 255 makes the alpha opaque for images that have none.
    std::vector<std::uint8_t> rgba(count * 4, 255);
    for (std::size_t i = 0; i < count; ++i)
        for (int c = 0; c < image.component; ++c)
            rgba[i * 4 + std::size_t(c)] = image.image[i * std::size_t(image.component) + std::size_t(c)];
    if (image.component < 3)  // grey (and alpha): spread the grey over the colour channels
        for (std::size_t i = 0; i < count; ++i) {
            // Alpha has to move out of the green place before grey overwrites it: grey 200 with
            // alpha 50 is first stored as (200, 50, 255, 255) and ends as (200, 200, 200, 50).
            if (image.component == 2) rgba[i * 4 + 3] = rgba[i * 4 + 1];
            rgba[i * 4 + 1] = rgba[i * 4 + 2] = rgba[i * 4];
        }
    images[std::size_t(source)] = Texture::from_rgba(image.width, image.height, std::move(rgba));
    return images[std::size_t(source)];
}

// Any number outside the file's list, such as −1, gives a material with the default settings.
MaterialRef material_of(const tinygltf::Model& m, int index, std::vector<TextureRef>& images) {
    auto mat = std::make_shared<Material>();
    if (index < 0 || std::size_t(index) >= m.materials.size()) return mat;
    const tinygltf::Material& src = m.materials[std::size_t(index)];
    const auto& pbr = src.pbrMetallicRoughness;
    mat->base_color = srgb_from_linear(pbr.baseColorFactor, 4);  // the file's factors are linear
    mat->roughness = float(pbr.roughnessFactor);
    mat->metalness = float(pbr.metallicFactor);
    mat->texture = texture_of(m, pbr.baseColorTexture.index, images);
    // A black emissive factor leaves the energy at 0, so the surface does not glow.
    if (src.emissiveFactor.size() >= 3 && (src.emissiveFactor[0] > 0 || src.emissiveFactor[1] > 0 || src.emissiveFactor[2] > 0)) {
        mat->emission = srgb_from_linear(src.emissiveFactor, 3);
        mat->emission_energy = 1.0f;
    }
    // Alpha modes other than BLEND, MASK among them, are drawn opaque.
    mat->blend = src.alphaMode == "BLEND" ? Material::Blend::ALPHA : Material::Blend::OPAQUE;
    mat->two_sided = src.doubleSided;
    return mat;
}

// Fills `mesh` from one primitive. Positions and valid indices are required, and without them the
// load fails. Normals, texture coordinates, colours and skin weights are optional: one that cannot
// be read, or whose count differs from the positions, is left out.
bool build_primitive(const tinygltf::Model& m, const tinygltf::Primitive& p, Mesh& mesh, std::string& error) {
    if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) {
        error = "only triangle meshes are drawn";
        return false;
    }
    auto attribute = [&p](const char* name) {
        auto it = p.attributes.find(name);
        return it == p.attributes.end() ? -1 : it->second;
    };
    std::vector<float> v;
    int width = 0;
    // The width test comes last because `read_accessor` sets it. A readable accessor of the wrong
    // width leaves `error` empty, which the next line fills in.
    if (attribute("POSITION") < 0 || !read_accessor(m, attribute("POSITION"), v, width, error) || width != 3) {
        if (error.empty()) error = "a mesh has no positions";
        return false;
    }
    const std::size_t n = v.size() / 3;
    for (std::size_t i = 0; i < n; ++i) mesh.positions.push_back({v[i * 3], v[i * 3 + 1], v[i * 3 + 2]});
    if (attribute("NORMAL") >= 0 && read_accessor(m, attribute("NORMAL"), v, width, error) && width == 3 && v.size() == n * 3)
        for (std::size_t i = 0; i < n; ++i) mesh.normals.push_back({v[i * 3], v[i * 3 + 1], v[i * 3 + 2]});
    if (attribute("TEXCOORD_0") >= 0 && read_accessor(m, attribute("TEXCOORD_0"), v, width, error) && width == 2 && v.size() == n * 2)
        for (std::size_t i = 0; i < n; ++i) mesh.uvs.push_back({v[i * 2], v[i * 2 + 1]});
    if (attribute("COLOR_0") >= 0 && read_accessor(m, attribute("COLOR_0"), v, width, error) && (width == 3 || width == 4) &&
        v.size() == n * std::size_t(width))
        for (std::size_t i = 0; i < n; ++i) {
            const float* c = &v[i * std::size_t(width)];
            // glTF vertex colours are linear, while meshes hold sRGB; the GPU upload turns them
            // back.
            mesh.colors.push_back({linear_to_srgb(c[0]), linear_to_srgb(c[1]), linear_to_srgb(c[2]), width == 4 ? c[3] : 1.0f});
        }
    std::vector<float> joints, weights;
    int jw = 0, ww = 0;
    // Joints and weights are accepted only as a pair, since either is useless without the other.
    if (attribute("JOINTS_0") >= 0 && attribute("WEIGHTS_0") >= 0 && read_accessor(m, attribute("JOINTS_0"), joints, jw, error) &&
        read_accessor(m, attribute("WEIGHTS_0"), weights, ww, error) && jw == 4 && ww == 4 && joints.size() == n * 4 &&
        weights.size() == n * 4) {
        for (std::size_t i = 0; i < n; ++i) {
            mesh.joints.push_back(glm::u16vec4(std::uint16_t(joints[i * 4]), std::uint16_t(joints[i * 4 + 1]),
                                               std::uint16_t(joints[i * 4 + 2]), std::uint16_t(joints[i * 4 + 3])));
            glm::vec4 w(weights[i * 4], weights[i * 4 + 1], weights[i * 4 + 2], weights[i * 4 + 3]);
            const float sum = w.x + w.y + w.z + w.w;
            // Weights are scaled to sum to 1, or the skinned vertex would shrink towards the
            // origin or swell: (2, 1, 1, 0) becomes (0.5, 0.25, 0.25, 0). If they sum to 0, the
            // vertex follows its first joint.
            mesh.weights.push_back(sum > 0 ? w / sum : glm::vec4(1, 0, 0, 0));
        }
    }
    if (p.indices >= 0 && !read_indices(m, p.indices, mesh.indices, error)) return false;
    // This must come before `compute_normals`, which looks up positions by these numbers without
    // checking.
    for (std::uint32_t i : mesh.indices)
        if (i >= n) {
            error = "an index points past the vertices";
            return false;
        }
    // A target without usable positions still becomes a shape, with zero movement. Weights refer
    // to shapes by number, so dropping one would shift all that follow.
    for (std::size_t t = 0; t < p.targets.size(); ++t) {
        BlendShape shape;
        const auto& target = p.targets[t];
        auto pos = target.find("POSITION");
        if (pos != target.end() && read_accessor(m, pos->second, v, width, error) && v.size() == n * 3)
            for (std::size_t i = 0; i < n; ++i) shape.position_deltas.push_back({v[i * 3], v[i * 3 + 1], v[i * 3 + 2]});
        else
            shape.position_deltas.assign(n, glm::vec3(0.0f));
        auto nor = target.find("NORMAL");
        if (nor != target.end() && read_accessor(m, nor->second, v, width, error) && v.size() == n * 3)
            for (std::size_t i = 0; i < n; ++i) shape.normal_deltas.push_back({v[i * 3], v[i * 3 + 1], v[i * 3 + 2]});
        mesh.blend_shapes.push_back(std::move(shape));
    }
    // An optional attribute that failed may have left its message behind; the primitive is good
    // without it.
    error.clear();
    // Runs last, because it needs the indices to know which vertices form a face.
    mesh.compute_normals();
    return true;
}

// Finds the key `k` at or before `t` and returns how far `t` lies towards the next one, from 0 up
// to 1. With times 0, 1, 3 and t = 2, upper_bound lands on 3, so k = 1 and the result is (2 − 1) /
// 2 = 0.5. Before the first key or past the last it holds that key with 0. Times must be ascending
// and not empty.
float key_fraction(const std::vector<float>& times, float t, std::size_t& k) {
    if (times.size() < 2 || t <= times.front()) {
        k = 0;
        return 0.0f;
    }
    if (t >= times.back()) {
        k = times.size() - 1;
        return 0.0f;
    }
    k = std::size_t(std::upper_bound(times.begin(), times.end(), t) - times.begin()) - 1;
    const float span = times[k + 1] - times[k];
    return span > 0 ? (t - times[k]) / span : 0.0f;
}

// The value of a channel at time t, `width` floats into `out`.
void channel_value(const AnimationChannel& c, float t, float* out) {
    std::size_t k = 0;
    const float f = key_fraction(c.times, t, k);
    const std::size_t w = std::size_t(c.width);
    const bool cubic = c.interpolation == AnimationChannel::Interpolation::CUBICSPLINE;
    // Cubic channels store three entries per key: incoming tangent, value, outgoing tangent. The
    // value of key 2 in a channel of width 3 therefore starts at (2 * 3 + 1) * 3 = 21, against 6
    // in the other modes.
    auto value = [&](std::size_t key, std::size_t i) { return c.values[(cubic ? key * 3 + 1 : key) * w + i]; };
    const bool last = k + 1 >= c.times.size();
    // On the last key there is no next one to read, so its value is held; this test keeps the
    // branches below inside the arrays.
    if (last || c.interpolation == AnimationChannel::Interpolation::STEP || f == 0.0f) {
        for (std::size_t i = 0; i < w; ++i) out[i] = value(k, i);
    } else if (cubic) {
        const float dt = c.times[k + 1] - c.times[k];
        const float f2 = f * f, f3 = f2 * f;
        for (std::size_t i = 0; i < w; ++i) {
            const float p0 = value(k, i), p1 = value(k + 1, i);
            // The curve leaves key k by its outgoing tangent and reaches k + 1 by that key's
            // incoming one. Tangents are given per second, so they are scaled by the time between
            // the keys.
            const float m0 = c.values[(k * 3 + 2) * w + i] * dt, m1 = c.values[((k + 1) * 3) * w + i] * dt;
            // The Hermite weights; halfway, at f = 0.5, they are 0.5, 0.125, 0.5 and −0.125.
            out[i] = (2 * f3 - 3 * f2 + 1) * p0 + (f3 - 2 * f2 + f) * m0 + (-2 * f3 + 3 * f2) * p1 + (f3 - f2) * m1;
        }
    } else if (c.path == AnimationChannel::Path::ROTATION) {
        // The file stores x, y, z, w, while the glm constructor takes w first.
        const glm::quat a(value(k, 3), value(k, 0), value(k, 1), value(k, 2));
        const glm::quat b(value(k + 1, 3), value(k + 1, 0), value(k + 1, 1), value(k + 1, 2));
        // A quaternion and its negative are the same rotation. Negating `b` when the dot product
        // is below 0 makes the turn take the short way round.
        const glm::quat q = glm::slerp(a, glm::dot(a, b) < 0 ? -b : b, f);
        out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
    } else {
        for (std::size_t i = 0; i < w; ++i) out[i] = value(k, i) + (value(k + 1, i) - value(k, i)) * f;
    }
}

// One cell of the finest coarse copies is this share of the model's size: its small parts
// (eyes, a mouth) come out as one or two cells, or nothing. Each further copy halves the cells
// across, down to a figure a few pixels tall.
constexpr float DISTANT_CELLS = 48.0f;
constexpr int DISTANT_STEPS = 4;

void add_distant_meshes(ModelData& data) {
    Bounds all;
    for (const ModelMesh& mesh : data.meshes)
        for (const ModelPrimitive& p : mesh.primitives) {
            const Bounds b = p.mesh->bounds();
            // An empty box would otherwise pull the origin into the total.
            if (b.empty) continue;
            all.add(b.lower);
            all.add(b.upper);
        }
    if (all.empty) return;
    const glm::vec3 size = all.upper - all.lower;
    const float cell = std::max({size.x, size.y, size.z}) / DISTANT_CELLS;
    for (ModelMesh& mesh : data.meshes)
        for (ModelPrimitive& p : mesh.primitives) p.distant = coarse_copies(*p.mesh, cell, DISTANT_STEPS);
    // The file's own coarse copies stand in where their gap looks under a pixel, and their
    // own coarse copies further off, wherever those are cheaper than what the mesh has.
    for (const ModelMesh& far : data.meshes) {
        // Written as a negated test so that a gap which is not a number is skipped along with zero
        // and negative ones.
        if (far.coarse_copy_of.empty() || !(far.gap > 0.0f) || far.primitives.empty()) continue;
        for (ModelMesh& mesh : data.meshes) {
            // Matches by mesh name, and skips meshes that are coarse copies themselves.
            if (mesh.name != far.coarse_copy_of || !mesh.coarse_copy_of.empty()) continue;
            for (std::size_t i = 0; i < mesh.primitives.size(); ++i) {
                ModelPrimitive& p = mesh.primitives[i];
                // Primitives are paired by position. When the copy has fewer, its last one stands
                // in for the rest: a copy with one primitive serves all three of a mesh with
                // three.
                const MeshRef& copy = far.primitives[std::min(i, far.primitives.size() - 1)].mesh;
                std::vector<CoarseCopy> candidates = coarse_copies(*copy, cell, DISTANT_STEPS);
                const CoarseCopy own{copy, distant_below_px(p.mesh->bounds().across(), far.gap)};
                candidates.push_back(own);
                candidates.insert(candidates.end(), p.distant.begin(), p.distant.end());
                p.distant = cheapest_ladder(std::move(candidates), p.mesh->triangle_count());
                // The same weights are later applied to the copy by shape number, so it can follow
                // the figure's shapes only if both have equally many.
                if (!copy->blend_shapes.empty() && copy->blend_shapes.size() == p.mesh->blend_shapes.size()) p.shaped = own;
            }
        }
    }
}

// The glTF or GLB file at `path`; false with tinygltf's message, if any, in `error`.
bool read_gltf(const std::string& path, tinygltf::Model& m, std::string& error) {
    tinygltf::TinyGLTF loader;
    std::string warning;
    std::string ending = path.size() >= 4 ? path.substr(path.size() - 4) : "";
    std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const bool binary = ending == ".glb";
    const auto file = read_asset(path);
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    // A file that cannot be read gives false with `error` untouched, so the caller must cope with
    // an empty message. The folder lets tinygltf find buffers and images kept beside the model.
    return file && (binary ? loader.LoadBinaryFromMemory(&m, &error, &warning,
                                                         reinterpret_cast<const unsigned char*>(file->data()),
                                                         unsigned(file->size()), folder)
                           : loader.LoadASCIIFromString(&m, &error, &warning, file->data(), unsigned(file->size()),
                                                        folder));
}

// The blend shapes' names from the mesh's extras, "shape_<i>" where it names none.
void name_shapes(const tinygltf::Mesh& src, ModelMesh& mesh) {
    // The first primitive decides how many shapes the mesh has. Default weights are cut or padded
    // with 0 to that number, so `default_weights` and `shape_names` run side by side.
    const std::size_t shapes = mesh.primitives.empty() ? 0 : mesh.primitives.front().mesh->blend_shapes.size();
    mesh.default_weights.resize(shapes, 0.0f);
    // Meshes without extras are common; asking a non-object for a key would abort.
    const tinygltf::Value names = src.extras.IsObject() && src.extras.Has("targetNames") ? src.extras.Get("targetNames")
                                                                                         : tinygltf::Value();
    for (std::size_t i = 0; i < shapes; ++i) {
        std::string name = "shape_" + std::to_string(i);
        if (names.IsArray() && i < names.ArrayLen() && names.Get(int(i)).IsString()) name = names.Get(int(i)).Get<std::string>();
        mesh.shape_names.push_back(name);
        for (auto& prim : mesh.primitives)
            if (i < prim.mesh->blend_shapes.size()) prim.mesh->blend_shapes[i].name = name;
    }
}

// Reads all meshes with their materials. The two local lists are filled on first use, so
// primitives that name the same material share one object, and materials that use the same image
// share one texture. One unreadable primitive fails the whole load.
bool read_meshes(const tinygltf::Model& m, ModelData& data, std::string& error) {
    std::vector<TextureRef> images(m.images.size());
    std::vector<MaterialRef> materials(m.materials.size());
    for (const tinygltf::Mesh& src : m.meshes) {
        ModelMesh mesh;
        mesh.name = src.name;
        for (double w : src.weights) mesh.default_weights.push_back(float(w));
        // A mesh counts as a coarse copy only if it gives both the name of the mesh it stands for
        // and a numeric gap.
        if (src.extras.IsObject() && src.extras.Has("coarseCopyOf") && src.extras.Get("coarseCopyOf").IsString() &&
            src.extras.Has("gap") && src.extras.Get("gap").IsNumber()) {
            mesh.coarse_copy_of = src.extras.Get("coarseCopyOf").Get<std::string>();
            mesh.gap = float(src.extras.Get("gap").GetNumberAsDouble());
        }
        for (const tinygltf::Primitive& p : src.primitives) {
            auto geometry = std::make_shared<Mesh>();
            geometry->name = src.name;
            if (!build_primitive(m, p, *geometry, error)) return false;
            MaterialRef material;
            if (p.material >= 0 && std::size_t(p.material) < materials.size()) {
                if (!materials[std::size_t(p.material)]) materials[std::size_t(p.material)] = material_of(m, p.material, images);
                material = materials[std::size_t(p.material)];
            } else {
                // A primitive without a material gets a default one of its own, not shared with
                // others.
                material = material_of(m, -1, images);
            }
            mesh.primitives.push_back({geometry, material, {}, {}});
        }
        name_shapes(src, mesh);
        data.meshes.push_back(std::move(mesh));
    }
    return true;
}

// A node's own transform, from its matrix or from its parts.
void read_transform(const tinygltf::Node& src, ModelNode& n) {
    if (src.matrix.size() == 16) {
        glm::mat4 mat;
        // Both glTF and glm store matrices column by column, so the 16 numbers can be copied in
        // order.
        for (int k = 0; k < 16; ++k) glm::value_ptr(mat)[k] = float(src.matrix[std::size_t(k)]);
        n.translation = glm::vec3(mat[3]);
        // The length of each column is the scale along that axis, and dividing it out leaves a
        // pure rotation: a column (0, 2, 0) gives scale 2 and axis (0, 1, 0).
        n.scale = {glm::length(glm::vec3(mat[0])), glm::length(glm::vec3(mat[1])), glm::length(glm::vec3(mat[2]))};
        const glm::mat3 r(glm::vec3(mat[0]) / n.scale.x, glm::vec3(mat[1]) / n.scale.y, glm::vec3(mat[2]) / n.scale.z);
        n.rotation = glm::quat_cast(r);
        return;
    }
    if (src.translation.size() == 3) n.translation = {src.translation[0], src.translation[1], src.translation[2]};
    if (src.rotation.size() == 4)
        n.rotation = glm::normalize(glm::quat(float(src.rotation[3]), float(src.rotation[0]), float(src.rotation[1]),
                                              float(src.rotation[2])));
    if (src.scale.size() == 3) n.scale = {src.scale[0], src.scale[1], src.scale[2]};
}

// Copies the nodes in file order, so node numbers from skins and clips work as indices here. The
// meshes must have been read before, because a mesh number is checked against them; a bad mesh or
// skin number becomes −1 and the node is kept.
bool read_nodes(const tinygltf::Model& m, ModelData& data, std::string& error) {
    data.nodes.resize(m.nodes.size());
    for (std::size_t i = 0; i < m.nodes.size(); ++i) {
        const tinygltf::Node& src = m.nodes[i];
        ModelNode& n = data.nodes[i];
        n.name = src.name;
        n.mesh = src.mesh >= 0 && std::size_t(src.mesh) < data.meshes.size() ? src.mesh : -1;
        n.skin = src.skin >= 0 && std::size_t(src.skin) < m.skins.size() ? src.skin : -1;
        read_transform(src, n);
        for (int c : src.children) {
            // A child must exist, must not be the node itself and must not have a parent yet,
            // since a node under two parents would have two places in the world.
            if (c < 0 || std::size_t(c) >= m.nodes.size() || data.nodes[std::size_t(c)].parent >= 0 || std::size_t(c) == i) {
                error = "its node tree is not a tree";
                return false;
            }
            data.nodes[std::size_t(c)].parent = int(i);
            n.children.push_back(c);
        }
    }
    // Roots can be found only now, as a node's parent may come later in the list than the node.
    for (std::size_t i = 0; i < data.nodes.size(); ++i)
        if (data.nodes[i].parent < 0) data.roots.push_back(int(i));
    return true;
}

// Needs the nodes, because joints are node numbers. A missing joint fails the load, while missing
// or unreadable inverse bind matrices fall back to identity, one per joint, so `joints` and
// `inverse_bind` have equal length.
bool read_skins(const tinygltf::Model& m, ModelData& data, std::string& error) {
    for (const tinygltf::Skin& src : m.skins) {
        ModelSkin skin;
        skin.name = src.name;
        for (int j : src.joints) {
            if (j < 0 || std::size_t(j) >= data.nodes.size()) {
                error = "a skin names a missing joint";
                return false;
            }
            skin.joints.push_back(j);
        }
        std::vector<float> v;
        int width = 0;
        if (src.inverseBindMatrices >= 0 && read_accessor(m, src.inverseBindMatrices, v, width, error) && width == 16 &&
            v.size() >= skin.joints.size() * 16) {
            for (std::size_t j = 0; j < skin.joints.size(); ++j) skin.inverse_bind.push_back(glm::make_mat4(&v[j * 16]));
        } else {
            skin.inverse_bind.assign(skin.joints.size(), glm::mat4(1.0f));
        }
        error.clear();
        data.skins.push_back(std::move(skin));
    }
    return true;
}

// One channel of a clip into `out`, left empty for a channel the game does not play; false with
// the reason when its keys cannot be read.
bool read_channel(const tinygltf::Model& m, const tinygltf::Animation& src, const tinygltf::AnimationChannel& ch,
                  std::size_t nodes, std::optional<AnimationChannel>& out, std::string& error) {
    // A channel without a usable target or sampler is skipped and is not an error.
    if (ch.sampler < 0 || std::size_t(ch.sampler) >= src.samplers.size() || ch.target_node < 0 ||
        std::size_t(ch.target_node) >= nodes)
        return true;
    const tinygltf::AnimationSampler& s = src.samplers[std::size_t(ch.sampler)];
    AnimationChannel c;
    c.node = ch.target_node;
    if (ch.target_path == "translation") c.path = AnimationChannel::Path::TRANSLATION;
    else if (ch.target_path == "rotation") c.path = AnimationChannel::Path::ROTATION;
    else if (ch.target_path == "scale") c.path = AnimationChannel::Path::SCALE;
    else if (ch.target_path == "weights") c.path = AnimationChannel::Path::WEIGHTS;
    else return true;
    c.interpolation = s.interpolation == "STEP"          ? AnimationChannel::Interpolation::STEP
                      : s.interpolation == "CUBICSPLINE" ? AnimationChannel::Interpolation::CUBICSPLINE
                                                         : AnimationChannel::Interpolation::LINEAR;
    int width = 0;
    // Both reads write `width`; the one that remains is that of the values, which are read second.
    if (!read_accessor(m, s.input, c.times, width, error) || !read_accessor(m, s.output, c.values, width, error) ||
        c.times.empty()) {
        if (error.empty()) error = "an animation has no keys";
        return false;
    }
    // Weight channels are stored as plain scalars, so the accessor's width of 1 says nothing about
    // the number of shapes. It is worked out instead: 30 values over 10 keys are 3 shapes, and so
    // are 90 values in a cubic channel.
    const std::size_t per_key =
        c.values.size() / c.times.size() / (c.interpolation == AnimationChannel::Interpolation::CUBICSPLINE ? 3 : 1);
    c.width = c.path == AnimationChannel::Path::WEIGHTS ? int(per_key) : width;
    if (c.width > 0 && c.values.size() >= c.times.size() * std::size_t(c.width)) out = std::move(c);
    return true;
}

// A clip lasts until the latest final key among the channels it keeps; skipped channels do not
// lengthen it. `data.nodes` must be filled already, as its size is what target nodes are checked
// against.
bool read_clips(const tinygltf::Model& m, ModelData& data, std::string& error) {
    for (const tinygltf::Animation& src : m.animations) {
        AnimationClip clip;
        clip.name = src.name;
        for (const tinygltf::AnimationChannel& ch : src.channels) {
            std::optional<AnimationChannel> c;
            if (!read_channel(m, src, ch, data.nodes.size(), c, error)) return false;
            if (!c) continue;
            clip.duration = std::max(clip.duration, c->times.back());
            clip.channels.push_back(std::move(*c));
        }
        data.clips.push_back(std::move(clip));
    }
    return true;
}

}  // namespace

std::shared_ptr<ModelData> ModelData::load(const std::string& path, std::string& error) {
    tinygltf::Model m;
    if (!read_gltf(path, m, error)) {
        error = "cannot read model " + path + (error.empty() ? "" : ": " + error);
        return nullptr;
    }
    // Clears any text left by a successful parse, because `build_primitive` tests whether `error`
    // is empty to decide if a reason is still needed.
    error.clear();
    auto data = std::make_shared<ModelData>();
    if (!read_meshes(m, *data, error) || !read_nodes(m, *data, error) || !read_skins(m, *data, error) ||
        !read_clips(m, *data, error)) {
        error = "cannot read model " + path + ": " + error;
        return nullptr;
    }
    // Comes after all meshes are read, since a coarse copy may stand before or after the mesh it
    // names.
    add_distant_meshes(*data);
    return data;
}

// The first node of that name, or −1; names need not be unique in the file.
int ModelData::node_index(const std::string& name) const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name) return int(i);
    return -1;
}

// The pointer leads into `clips`, so it is good only while this model lives and the list is left
// alone. Null when no clip has the name.
const AnimationClip* ModelData::clip(const std::string& name) const {
    for (const AnimationClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

// One entry per node in node order, which is what lets poses, nodes and channels share indices.
// Nodes without a mesh get an empty weight list. It is a fitting start for `sample`.
Pose ModelData::rest_pose() const {
    Pose p;
    for (const ModelNode& n : nodes) {
        p.translation.push_back(n.translation);
        p.rotation.push_back(n.rotation);
        p.scale.push_back(n.scale);
        p.weights.push_back(n.mesh >= 0 ? meshes[std::size_t(n.mesh)].default_weights : std::vector<float>());
    }
    return p;
}

// Writes only what the clip's channels drive and leaves the rest of `out` alone, so `out` must be
// a full pose beforehand, such as `rest_pose`. Time is clamped to the clip and does not loop; a
// caller that wants looping wraps it first.
void ModelData::sample(const AnimationClip& clip, float time, Pose& out) const {
    const float t = std::clamp(time, 0.0f, clip.duration);
    float value[64];
    for (const AnimationChannel& c : clip.channels) {
        const std::size_t node = std::size_t(c.node);
        if (node >= out.translation.size()) continue;
        if (c.path == AnimationChannel::Path::WEIGHTS) {
            std::vector<float>& w = out.weights[node];
            // Limited by the node's own shapes as well, so a channel with more weights than the
            // mesh has shapes does not write past the list.
            const int count = std::min({c.width, int(w.size()), 64});
            if (count <= 0 || c.width > 64) continue;  // more shapes in one channel than any figure has
            channel_value(c, t, value);
            for (int i = 0; i < count; ++i) w[std::size_t(i)] = value[i];
            continue;
        }
        channel_value(c, t, value);
        switch (c.path) {
            case AnimationChannel::Path::TRANSLATION: out.translation[node] = {value[0], value[1], value[2]}; break;
            case AnimationChannel::Path::SCALE: out.scale[node] = {value[0], value[1], value[2]}; break;
            case AnimationChannel::Path::ROTATION:
                // Cubic interpolation works on the four numbers separately and does not keep unit
                // length, so the result is normalised before use.
                out.rotation[node] = glm::normalize(glm::quat(value[3], value[0], value[1], value[2]));
                break;
            case AnimationChannel::Path::WEIGHTS: break;
        }
    }
}

// Climbs from the node to its root, putting each parent's transform in front of what is gathered
// so far, so the root's is applied last. A negative node gives the identity.
glm::mat4 ModelData::rest_world(int node) const {
    glm::mat4 m(1.0f);
    for (int n = node; n >= 0; n = nodes[std::size_t(n)].parent) {
        const ModelNode& x = nodes[std::size_t(n)];
        m = glm::translate(glm::mat4(1.0f), x.translation) * glm::mat4_cast(x.rotation) *
            glm::scale(glm::mat4(1.0f), x.scale) * m;
    }
    return m;
}

// Mixes from `a` at w = 0 to `b` at w = 1. `out` is overwritten with `a` first, so it may be the
// same object as `a` but not as `b`. Nodes and weights that `b` lacks keep the values of `a`.
void blend_poses(const Pose& a, const Pose& b, float w, Pose& out) {
    out = a;
    const std::size_t n = std::min(a.translation.size(), b.translation.size());
    for (std::size_t i = 0; i < n; ++i) {
        out.translation[i] = glm::mix(a.translation[i], b.translation[i], w);
        out.scale[i] = glm::mix(a.scale[i], b.scale[i], w);
        // Takes the short way round, as in `channel_value`.
        const glm::quat q = glm::dot(a.rotation[i], b.rotation[i]) < 0 ? -b.rotation[i] : b.rotation[i];
        out.rotation[i] = glm::normalize(glm::slerp(a.rotation[i], q, w));
        for (std::size_t k = 0; k < out.weights[i].size() && k < b.weights[i].size(); ++k)
            out.weights[i][k] = a.weights[i][k] + (b.weights[i][k] - a.weights[i][k]) * w;
    }
}

// Builds one figure under `parent`: a scene node for each model node, in the same tree, with a
// `MeshInstance` for each primitive. The per-node lists are sized up front and indexed by model
// node number, so the other methods can go straight from data to scene.
ModelInstance::ModelInstance(std::shared_ptr<const ModelData> data, Node* parent) : data_(std::move(data)) {
    root_ = parent->add<Node>();
    root_->name = "model";
    const std::size_t count = data_->nodes.size();
    nodes_.assign(count, nullptr);
    primitives_.resize(count);
    shaped_copies_.resize(count);
    weights_.resize(count);
    joint_matrices_.resize(count);
    std::function<void(int, Node*)> make = [&](int index, Node* under) {
        const ModelNode& src = data_->nodes[std::size_t(index)];
        Node* n = under->add<Node>();
        n->name = src.name;
        n->position = src.translation;
        n->orientation = src.rotation;
        n->scale = src.scale;
        nodes_[std::size_t(index)] = n;
        // The node of a coarse copy is still made, to keep the numbering whole, but shows nothing
        // itself; its geometry appears through `distant` of the mesh it stands for.
        if (src.mesh >= 0 && data_->meshes[std::size_t(src.mesh)].coarse_copy_of.empty()) {
            const ModelMesh& mesh = data_->meshes[std::size_t(src.mesh)];
            weights_[std::size_t(index)] = mesh.default_weights;
            if (src.skin >= 0)
                joint_matrices_[std::size_t(index)] = std::make_shared<std::vector<glm::mat4>>(
                    data_->skins[std::size_t(src.skin)].joints.size(), glm::mat4(1.0f));
            for (const ModelPrimitive& p : mesh.primitives) {
                auto* mi = n->add<MeshInstance>(p.mesh, p.material);
                mi->name = mesh.name;
                mi->distant = p.distant;
                mi->joint_matrices = joint_matrices_[std::size_t(index)];
                primitives_[std::size_t(index)].push_back(mi);
                // An empty slot for each primitive, so `shaped_copies_` keeps the same indices as
                // `primitives_`.
                shaped_copies_[std::size_t(index)].emplace_back();
            }
        }
        for (int c : src.children) make(c, n);
    };
    for (int r : data_->roots) make(r, root_);
    // The file's default weights may be other than 0, so the shapes are applied before the first
    // draw.
    for (std::size_t i = 0; i < count; ++i)
        if (!weights_[i].empty()) update_blend_shapes(int(i));
    update_skins();
}

Node* ModelInstance::node(const std::string& name) const {
    const int i = data_->node_index(name);
    return i < 0 ? nullptr : nodes_[std::size_t(i)];
}

// Copies the pose into the scene nodes by index. If the pose and the figure differ in size, the
// nodes past the shorter one stay as they are.
void ModelInstance::apply(const Pose& pose) {
    const std::size_t count = std::min(nodes_.size(), pose.translation.size());
    for (std::size_t i = 0; i < count; ++i) {
        nodes_[i]->position = pose.translation[i];
        nodes_[i]->orientation = pose.rotation[i];
        nodes_[i]->scale = pose.scale[i];
        // Reshaping rebuilds the vertices and sends them to the GPU again, so it is done only
        // where the weights differ from the current ones.
        if (!weights_[i].empty() && i < pose.weights.size() && pose.weights[i] != weights_[i]) {
            for (std::size_t k = 0; k < weights_[i].size() && k < pose.weights[i].size(); ++k) weights_[i][k] = pose.weights[i][k];
            update_blend_shapes(int(i));
        }
    }
    // Done once after the loop, since a joint's place depends on all its ancestors.
    update_skins();
}

// Numbers out of range and unchanged weights are ignored. The joints do not depend on weights, so
// the skins need no update. A later `apply` whose pose has other weights for this node replaces
// the value.
void ModelInstance::set_blend_shape(int node_index, int shape, float weight) {
    if (node_index < 0 || std::size_t(node_index) >= weights_.size()) return;
    std::vector<float>& w = weights_[std::size_t(node_index)];
    if (shape < 0 || std::size_t(shape) >= w.size() || w[std::size_t(shape)] == weight) return;
    w[std::size_t(shape)] = weight;
    update_blend_shapes(node_index);
}

namespace {

// `into` becomes this figure's own copy of `base` with the blend shapes applied by their
// weights; made the first time, while it is still `base` itself or nothing.
void apply_shapes(const Mesh& base, const std::vector<float>& w, const MeshRef& shared, MeshRef& into) {
    // The shared mesh is never written to, as other figures draw from it. What the shapes do not
    // alter is copied once here, and later calls reuse this copy.
    if (!into || into == shared) {
        auto copy = std::make_shared<Mesh>();
        copy->name = base.name;
        copy->uvs = base.uvs;
        copy->colors = base.colors;
        copy->joints = base.joints;
        copy->weights = base.weights;
        copy->indices = base.indices;
        into = copy;
    }
    Mesh& out = *into;
    // Starts again from the base each time; adding to the last result would pile up the old
    // weights.
    out.positions = base.positions;
    out.normals = base.normals;
    for (std::size_t s = 0; s < base.blend_shapes.size() && s < w.size(); ++s) {
        if (w[s] == 0.0f) continue;
        const BlendShape& shape = base.blend_shapes[s];
        for (std::size_t v = 0; v < out.positions.size() && v < shape.position_deltas.size(); ++v)
            out.positions[v] += shape.position_deltas[v] * w[s];
        for (std::size_t v = 0; v < out.normals.size() && v < shape.normal_deltas.size(); ++v)
            out.normals[v] += shape.normal_deltas[v] * w[s];
    }
    // Raises the version, which makes the GPU cache send the new vertices.
    out.changed();
}

}  // namespace

// Brings the meshes of one node in line with `weights_`. The node must have a mesh, which holds
// for callers here because only such nodes are given weights.
void ModelInstance::update_blend_shapes(int node_index) {
    const ModelNode& src = data_->nodes[std::size_t(node_index)];
    const ModelMesh& mesh = data_->meshes[std::size_t(src.mesh)];
    const std::vector<float>& w = weights_[std::size_t(node_index)];
    const bool any = std::any_of(w.begin(), w.end(), [](float x) { return x != 0.0f; });
    for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
        const ModelPrimitive& prim = mesh.primitives[p];
        MeshInstance* mi = primitives_[std::size_t(node_index)][p];
        // With all weights at 0 the figure goes back to the shared mesh and the full set of coarse
        // copies, and lets go of its own reshaped mesh.
        if (!any) {
            mi->mesh = prim.mesh;
            mi->distant = prim.distant;
            continue;
        }
        apply_shapes(*prim.mesh, w, prim.mesh, mi->mesh);
        // Of the coarse copies only the file's own has the shapes too; the rest have the rest shape only.
        MeshRef& shaped = shaped_copies_[std::size_t(node_index)][p];
        // Copies that cannot take the shapes are removed, or the face would jump back to rest with
        // distance. If the file gave no matching copy, the full mesh is drawn at all distances.
        mi->distant.clear();
        if (!prim.shaped.mesh) continue;
        apply_shapes(*prim.shaped.mesh, w, prim.shaped.mesh, shaped);
        mi->distant.push_back({shaped, prim.shaped.below_px});
    }
}

// Recomputes the joint matrices of all skinned nodes from where the scene nodes stand now. It must
// run after nodes are moved, and moving a node by hand through `node` does not trigger it.
void ModelInstance::update_skins() {
    // Transforms relative to the model's root: a joint and its mesh share it, so it cancels.
    std::vector<glm::mat4>& world = world_;
    // The list is a member so that its memory is reused from one call to the next.
    world.resize(nodes_.size());
    std::function<void(int, const glm::mat4&)> walk = [&](int i, const glm::mat4& parent) {
        // A parent's matrix is finished before its children are visited, so each node needs just
        // one multiplication.
        world[std::size_t(i)] = parent * nodes_[std::size_t(i)]->local_matrix();
        for (int c : data_->nodes[std::size_t(i)].children) walk(c, world[std::size_t(i)]);
    };
    for (int r : data_->roots) walk(r, glm::mat4(1.0f));
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (!joint_matrices_[i]) continue;
        const ModelSkin& skin = data_->skins[std::size_t(data_->nodes[i].skin)];
        // The renderer places the mesh by its node, so the joints are expressed relative to that
        // node; otherwise its transform would count twice.
        const glm::mat4 to_mesh = glm::inverse(world[i]);
        std::vector<glm::mat4>& joints = *joint_matrices_[i];
        // Read from the right: out of the mesh into the joint's rest frame, then to where the
        // joint is now, then back into the mesh's frame. With the mesh node at the origin, a joint
        // bound at height 1 and now at height 3 gives −1 + 3 = 2, so a vertex at 1.5 moves to 3.5.
        // A joint still in its bind place gives the identity.
        for (std::size_t j = 0; j < skin.joints.size(); ++j)
            joints[j] = to_mesh * world[std::size_t(skin.joints[j])] * skin.inverse_bind[j];
    }
}

}  // namespace solvane
