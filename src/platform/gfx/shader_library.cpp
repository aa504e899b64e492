/*
 * Holds the GLSL ES 3.00 sources as constant strings, with one function that turns a source into
 * its cheaper variant. Surfaces pair the mesh vertex stage with a fragment stage joined from a
 * prelude and a body; the body has no version line and relies on the prelude's inputs and
 * functions. Full-screen stages share a vertex stage that reads no buffers, while labels and the
 * interface have their own pairs. Both stages of a surface program need the same choice of
 * variant, because the cheap fragment code reads values that only the cheap vertex code writes.
 * Lighting results stay linear until the present stage encodes them.
 */
#include "platform/gfx/shader_library.h"

namespace solvane::shaders {

// A joint matrix fills four texels, one per column, so joint 5 sits in texels 20 to 23 of its
// copy's row. The weights are used as given: unless they sum to 1, the skinned point's w is off
// and the model matrix moves it by the wrong amount. The inverse transpose keeps normals upright
// under uneven scale, but needs a model matrix that can be inverted. Fog must stay unclamped at
// the corners: with a range of 58 to 138, corners at 0 and 138 give -0.725 and 1, so halfway is
// 0.1375; clamping first would give 0.5.
const char* const MESH_VERTEX = R"(#version 300 es
precision highp float;
precision highp int;
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv;
in vec4 a_color;
in uvec4 a_joints;
in vec4 a_weights;
in mat4 a_model;
in vec4 a_tint;
uniform mat4 u_view_proj;
uniform bool u_skinned;
uniform highp sampler2D u_joint_texture;
out vec3 v_world;
out vec3 v_normal;
// Centroid: with multisampling an edge pixel is shaded inside its triangle, so the clothing's
// region codes in the coordinates never spill over a seam into the next region's colour.
centroid out vec2 v_uv;
out vec4 v_color;
#ifdef CHEAP_LIGHTING
// Lit the cheaper way, what the lights need is found at the corners: a software renderer sets
// up every value a fragment reads for every triangle, and shades whole blocks of pixels for the
// smallest. Both values below run linearly over a triangle, so they come out exact however large
// it is: the sun's projection is orthographic, and the fog is measured along the view's axis
// (down a street, where fog is seen, that is the distance to within a few per cent).
uniform vec3 u_camera_pos;
uniform vec3 u_camera_forward;
uniform vec3 u_sun_dir;
uniform mat4 u_light_view_proj;
uniform vec2 u_fog_range;
out vec4 v_shadow_fog;  // xyz: the point in the shadow map; w: how far into the fog, unclamped
out float v_sun;        // the cosine of the sun on the front face (its negative lights the back)
#endif

// Copies drawn together each have a row of joints.
mat4 joint_matrix(uint j) {
    int x = int(j) * 4;
    return mat4(texelFetch(u_joint_texture, ivec2(x, gl_InstanceID), 0),
                texelFetch(u_joint_texture, ivec2(x + 1, gl_InstanceID), 0),
                texelFetch(u_joint_texture, ivec2(x + 2, gl_InstanceID), 0),
                texelFetch(u_joint_texture, ivec2(x + 3, gl_InstanceID), 0));
}

void main() {
    vec4 p = vec4(a_position, 1.0);
    vec3 n = a_normal;
    if (u_skinned) {
        mat4 skin = a_weights.x * joint_matrix(a_joints.x) + a_weights.y * joint_matrix(a_joints.y) +
                    a_weights.z * joint_matrix(a_joints.z) + a_weights.w * joint_matrix(a_joints.w);
        p = skin * p;
        n = mat3(skin) * n;
    }
    vec4 world = a_model * p;
    v_world = world.xyz;
    v_normal = transpose(inverse(mat3(a_model))) * n;
    v_uv = a_uv;
    v_color = a_color * a_tint;
    gl_Position = u_view_proj * world;
#ifdef CHEAP_LIGHTING
    vec3 unit = normalize(v_normal);
    v_sun = dot(unit, u_sun_dir);
    // Off the face on its sunny side, as the fuller lighting does for the face it shows.
    vec4 map = u_light_view_proj * vec4(world.xyz + unit * (v_sun >= 0.0 ? 0.02 : -0.02), 1.0);
    v_shadow_fog.xyz = map.xyz * 0.5 + 0.5;
    v_shadow_fog.w = (dot(world.xyz - u_camera_pos, u_camera_forward) - u_fog_range.x) / (u_fog_range.y - u_fog_range.x);
#endif
}
)";

// Both variants offer the same light_surface and apply_fog, so one body compiles with either.
// Points outside the shadow map count as lit. In the fuller lighting nine samples are averaged, so
// three fully blocked ones leave 0.67 of the sun. The point light fades with the square of the
// remaining range: at 3 m of 6 it gives 0.25. Fog and point ranges must not be empty, as both are
// divisors. In painted_line, `soft` must be above 0; with d 0, half width 0.01, soft 0.01 and
// pixel 0.04, the cheap path gives 0.5 where the plain line gives 1.
const char* const SURFACE_PRELUDE = R"(#version 300 es
precision highp float;
precision highp int;
precision highp sampler2DShadow;
in vec3 v_world;
in vec3 v_normal;
centroid in vec2 v_uv;
in vec4 v_color;
out vec4 out_color;
uniform vec3 u_camera_pos;
uniform float u_time;
uniform vec3 u_ambient;
uniform bool u_sun_on;
uniform vec3 u_sun_dir;
uniform vec3 u_sun_color;
uniform bool u_shadows_on;
uniform mat4 u_light_view_proj;
uniform sampler2DShadow u_shadow_map;
uniform float u_shadow_texel;
uniform bool u_point_on;
uniform vec3 u_point_pos;
uniform vec3 u_point_color;
uniform float u_point_range;
uniform int u_point_mask;
uniform int u_layers;
uniform bool u_fog_on;
uniform vec3 u_fog_color;
uniform vec2 u_fog_range;

#ifdef CHEAP_LIGHTING
in vec4 v_shadow_fog;
in float v_sun;

// One sample of the map; its linear comparison still blends four texels, so the edge stays soft.
float sun_shadow() {
    if (!u_shadows_on) return 1.0;
    vec3 q = v_shadow_fog.xyz;
    if (q.x < 0.0 || q.x > 1.0 || q.y < 0.0 || q.y > 1.0 || q.z > 1.0) return 1.0;
    return texture(u_shadow_map, vec3(q.xy, q.z - 0.00012));
}

// Ambient and the shadowed sun, without highlights or the point light. `n` is not read: the
// sun's angle came from the corners.
vec3 light_surface(vec3 albedo, vec3 n, float roughness, float metalness, bool specular) {
    vec3 color = u_ambient * albedo;
    if (u_sun_on) {
        float ndl = max(gl_FrontFacing ? v_sun : -v_sun, 0.0);
        color += albedo * (1.0 - metalness) * ndl * u_sun_color * sun_shadow();
    }
    return color;
}

vec3 apply_fog(vec3 color) {
    return u_fog_on ? mix(color, u_fog_color, clamp(v_shadow_fog.w, 0.0, 1.0)) : color;
}
#else
// The light's depth spans 159 m, so 0.00012 is about 2 cm: small enough that soles and
// the feet of crates still shade the ground they stand on, with the normal offset and the
// casters' slope offset keeping lit faces free of acne.
float shadow_at(vec3 world, vec3 n) {
    if (!u_shadows_on) return 1.0;
    vec4 p = u_light_view_proj * vec4(world + n * 0.02, 1.0);
    vec3 q = p.xyz / p.w * 0.5 + 0.5;
    if (q.x < 0.0 || q.x > 1.0 || q.y < 0.0 || q.y > 1.0 || q.z > 1.0) return 1.0;
    float sum = 0.0;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            sum += texture(u_shadow_map, vec3(q.xy + vec2(float(i), float(j)) * u_shadow_texel, q.z - 0.00012));
    return sum / 9.0;
}

vec3 light_from(vec3 to_light, vec3 radiance, vec3 albedo, vec3 n, vec3 v, float roughness, float metalness,
                bool specular) {
    float ndl = max(dot(n, to_light), 0.0);
    vec3 diffuse = albedo * (1.0 - metalness);
    vec3 result = diffuse * ndl;
    if (specular) {
        float shininess = exp2(10.0 * (1.0 - roughness) + 1.0);
        vec3 h = normalize(to_light + v);
        float s = pow(max(dot(n, h), 0.0), shininess) * (shininess + 8.0) / 25.13;
        vec3 f0 = mix(vec3(0.04), albedo, metalness);
        result += f0 * s * ndl * (1.0 - roughness);
    }
    return result * radiance;
}

vec3 light_surface(vec3 albedo, vec3 n, float roughness, float metalness, bool specular) {
    vec3 v = normalize(u_camera_pos - v_world);
    vec3 color = u_ambient * albedo;
    if (u_sun_on)
        color += light_from(u_sun_dir, u_sun_color * shadow_at(v_world, n), albedo, n, v, roughness, metalness,
                            specular);
    if (u_point_on && (u_layers & u_point_mask) != 0) {
        vec3 d = u_point_pos - v_world;
        float dist = length(d);
        float fade = clamp(1.0 - dist / u_point_range, 0.0, 1.0);
        color += light_from(d / max(dist, 1e-4), u_point_color * fade * fade, albedo, n, v, roughness, metalness,
                            specular);
    }
    return color;
}

vec3 apply_fog(vec3 color) {
    if (!u_fog_on) return color;
    float f = clamp((distance(v_world, u_camera_pos) - u_fog_range.x) / (u_fog_range.y - u_fog_range.x), 0.0, 1.0);
    return mix(color, u_fog_color, f);
}

#endif

// 1 where a painted line of half width `half_width` covers a point `d` from its middle, its
// edges softened over `soft`. The cheaper programs draw the coarser picture of Smooth: there a
// line narrower than a pixel (`pixel`: how far d's scale moves across one) is averaged over
// the pixel, so it shows as a fainter line instead of a row of dots.
float painted_line(float d, float half_width, float soft, float pixel) {
    float line = 1.0 - smoothstep(half_width - soft, half_width, d);
#ifdef CHEAP_LIGHTING
    float p = max(pixel, 1e-6);
    float covered = clamp((min(d + 0.5 * p, half_width) - max(d - 0.5 * p, -half_width)) / p, 0.0, 1.0);
    line = mix(line, covered, clamp(p / max(soft, 1e-6) - 1.0, 0.0, 1.0));
#endif
    return line;
}

vec3 surface_normal() {
    vec3 n = normalize(v_normal);
    return gl_FrontFacing ? n : -n;
}
)";

// Goes after the surface prelude, which declares v_color, out_color and the lighting calls.
// Emission is added after lighting but before fog, so it glows in shadow yet still fades with
// distance; unshaded surfaces skip the lights, not the fog. Opaque surfaces write alpha 1 whatever
// the texture holds. In bounded_footprint a 256 by 128 image has a reach of 1024 texels, so a
// footprint of 4096 scales the coordinates by 0.25.
const char* const STANDARD_FRAGMENT = R"(
uniform vec4 u_base_color;
uniform float u_roughness;
uniform float u_metalness;
uniform vec3 u_emission;
uniform bool u_emission_from_texture;
uniform bool u_has_texture;
uniform sampler2D u_texture;
uniform vec2 u_uv_scale;
uniform bool u_unshaded;
uniform bool u_specular;
uniform bool u_blended;

// A software driver filters by visiting every texel of a footprint it measures across each
// 2x2 block, and beside the edge of a large ground quad the unused pixels of a block can get
// coordinates millions apart: such a frame took a minute. A footprint of four times the image's
// longer side (the anisotropic reach) already reads the one-texel level, so a wider one is
// drawn in to that width and shows the same.
vec2 bounded_footprint(vec2 uv, vec2 size) {
    float reach = 4.0 * max(size.x, size.y);
    float texels = max(length(dFdx(uv) * size), length(dFdy(uv) * size));
    return texels > reach ? uv * (reach / texels) : uv;
}

void main() {
    vec4 c = u_base_color * v_color;
    vec3 glow = u_emission;
    if (u_has_texture) {
        vec4 t = texture(u_texture, bounded_footprint(v_uv * u_uv_scale, vec2(textureSize(u_texture, 0))));
        c *= t;
        if (u_emission_from_texture) glow *= t.rgb;
    }
    vec3 color = u_unshaded ? c.rgb : light_surface(c.rgb, surface_normal(), u_roughness, u_metalness, u_specular);
    out_color = vec4(apply_fog(color + glow), u_blended ? c.a : 1.0);
}
)";

// The body is empty because the rasteriser stores depth by itself. No texture is read and nothing
// is discarded, so see-through texels fill the depth like solid ones.
const char* const DEPTH_FRAGMENT = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Makes one oversized triangle from the vertex number alone, so a draw needs three vertices and no
// attributes. Numbers 0, 1 and 2 give (0,0), (2,0) and (0,2), which become clip corners (-1,-1),
// (3,-1) and (-1,3); the window lies inside, with no diagonal seam. Setting z equal to w puts it
// on the far plane, where a strict less-than depth test against a buffer cleared to 1 would reject
// it.
const char* const SCREEN_VERTEX = R"(#version 300 es
precision highp float;
out vec2 screen_uv;
out vec2 v_clip;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    screen_uv = p;
    v_clip = p * 2.0 - 1.0;
    gl_Position = vec4(v_clip, 1.0, 1.0);
}
)";

const char* const SKY_FRAGMENT = R"(#version 300 es
precision highp float;
in vec2 v_clip;
out vec4 out_color;
uniform mat4 u_inv_view_proj;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_ground_horizon;
uniform vec3 u_ground_bottom;
uniform vec3 u_fog_color;
uniform float u_sky_fog;
void main() {
    vec4 a = u_inv_view_proj * vec4(v_clip, -1.0, 1.0);
    vec4 b = u_inv_view_proj * vec4(v_clip, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 c;
    if (dir.y >= 0.0) c = mix(u_horizon, u_top, 1.0 - pow(1.0 - dir.y, 4.0));
    else c = mix(u_ground_horizon, u_ground_bottom, 1.0 - pow(1.0 + dir.y, 8.0));
    out_color = vec4(mix(c, u_fog_color, u_sky_fog), 1.0);
}
)";

// A pass body follows this and supplies main. These names are what such bodies are written
// against, so renaming one breaks every pass that uses it.
const char* const PASS_PRELUDE = R"(#version 300 es
precision highp float;
precision highp int;
in vec2 screen_uv;
out vec4 out_color;
uniform sampler2D scene_color;
uniform vec2 screen_size;
uniform float time;
)";

const char* const PRESENT_FRAGMENT = R"(#version 300 es
precision highp float;
in vec2 screen_uv;
out vec4 out_color;
uniform sampler2D u_picture;
vec3 encode(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}
void main() {
    out_color = vec4(encode(texture(u_picture, screen_uv).rgb), 1.0);
}
)";

// Passes colours through without encoding, which suits a picture that has already been encoded.
// Any smoothing while scaling comes from the texture's own filter.
const char* const COPY_FRAGMENT = R"(#version 300 es
precision highp float;
in vec2 screen_uv;
out vec4 out_color;
uniform sampler2D u_picture;
void main() {
    out_color = vec4(texture(u_picture, screen_uv).rgb, 1.0);
}
)";

// Reuses mesh attributes: a_position is the label's anchor, a_normal.xy the corner's offset from
// it, and a_weights the outline colour with its width in the fourth part. Offsets point up, but
// screen pixels count down, hence the flipped y. On an 800 by 600 screen, anchor (400,100) with
// offset (0,20) lands at pixel (400,80), clip (0, 0.73). In the world the offsets follow the
// camera's axes, so the text always faces the view.
const char* const LABEL_VERTEX = R"(#version 300 es
precision highp float;
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv;
in vec4 a_color;
in vec4 a_weights;
uniform mat4 u_view_proj;
uniform vec3 u_cam_right;
uniform vec3 u_cam_up;
uniform bool u_screen;
uniform vec2 u_screen_size;
out vec2 v_uv;
out vec4 v_fill;
out vec4 v_outline;
void main() {
    v_uv = a_uv;
    v_fill = a_color;
    v_outline = a_weights;
    if (u_screen) {
        vec2 px = a_position.xy + a_normal.xy * vec2(1.0, -1.0);
        gl_Position = vec4(px.x / u_screen_size.x * 2.0 - 1.0, 1.0 - px.y / u_screen_size.y * 2.0, 0.0, 1.0);
    } else {
        vec3 p = a_position + u_cam_right * a_normal.x + u_cam_up * a_normal.y;
        gl_Position = u_view_proj * vec4(p, 1.0);
    }
}
)";

// The atlas holds a distance field, with the glyph's edge at 0.5 and larger values inside. fwidth
// keeps the soft edge about a pixel wide at any size, and the floor of 1e-3 keeps smoothstep's two
// limits apart where the field is flat. An outline width of 0.2 moves the outer edge to 0.3, so a
// value of 0.4 shows pure outline when w is 0.05. Widths must stay below 0.5, or empty parts of
// the quad start to fill.
const char* const LABEL_FRAGMENT = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_fill;
in vec4 v_outline;
out vec4 out_color;
uniform sampler2D u_atlas;
void main() {
    float d = texture(u_atlas, v_uv).r;
    float w = max(fwidth(d) * 0.7, 1e-3);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    float edge = smoothstep(0.5 - v_outline.a - w, 0.5 - v_outline.a + w, d);
    vec3 c = mix(v_outline.rgb, v_fill.rgb, fill);
    float alpha = edge * v_fill.a;
    if (alpha <= 0.003) discard;
    out_color = vec4(c, alpha);
}
)";

const char* const INTERFACE_VERTEX = R"(#version 300 es
precision highp float;
in vec2 a_position;
in vec2 a_uv;
in vec4 a_color;
in vec4 a_color2;
in vec4 a_shape;
in vec4 a_border;
in float a_kind;
uniform vec2 u_screen_size;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_color2;
out vec4 v_shape;
out vec4 v_border;
flat out int v_kind;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_color2 = a_color2;
    v_shape = a_shape;
    v_border = a_border;
    v_kind = int(a_kind + 0.5);
    gl_Position = vec4(a_position.x / u_screen_size.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen_size.y * 2.0, 0.0, 1.0);
}
)";

// v_uv depends on the kind: an offset from the box's centre for 1 and 4, texture coordinates for 2
// and 3. Border x and y belong to the low sides, z and w to the high ones. With half width 50 and
// only x set to 4, the inner box has centre 2 and half width 48, spanning -46 to 50. Without the
// no-border test, the border colour would tint the box's soft edge. Kind 4 fades outwards over
// v_shape.w, which must be above 0.
const char* const INTERFACE_FRAGMENT = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_color2;
in vec4 v_shape;
in vec4 v_border;
flat in int v_kind;
out vec4 out_color;
uniform sampler2D u_atlas;
uniform sampler2D u_image;
// Distance from p to the edge of a box of half size h with corner radius r, negative inside.
float box_distance(vec2 p, vec2 h, float r) {
    vec2 q = abs(p) - h + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    vec4 c;
    if (v_kind == 1) {
        float d = box_distance(v_uv, v_shape.xy, v_shape.z);
        // The inner edge of the border: the box less each side's width.
        vec2 inner_centre = vec2(v_border.x - v_border.z, v_border.y - v_border.w) * 0.5;
        vec2 inner_half = max(v_shape.xy - vec2(v_border.x + v_border.z, v_border.y + v_border.w) * 0.5, 0.0);
        float inner_radius = max(v_shape.z - max(max(v_border.x, v_border.y), max(v_border.z, v_border.w)), 0.0);
        float di = box_distance(v_uv - inner_centre, inner_half, inner_radius);
        float inside = clamp(0.5 - di, 0.0, 1.0);
        if (max(max(v_border.x, v_border.y), max(v_border.z, v_border.w)) <= 0.0) inside = 1.0;
        c = mix(v_color2, v_color, inside);
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    } else if (v_kind == 4) {
        float d = box_distance(v_uv, v_shape.xy, v_shape.z);
        c = v_color;
        c.a *= 1.0 - smoothstep(0.0, v_shape.w, d);
    } else if (v_kind == 2) {
        float d = texture(u_atlas, v_uv).r;
        float w = max(fwidth(d) * 0.7, 1e-3);
        float fill = smoothstep(0.5 - w, 0.5 + w, d);
        float edge = smoothstep(0.5 - v_shape.x - w, 0.5 - v_shape.x + w, d);
        c = mix(v_color2, v_color, fill);
        c.a *= v_shape.x > 0.0 ? edge : fill;
    } else if (v_kind == 3) {
        c = texture(u_image, v_uv) * v_color;
    } else {
        c = v_color;
    }
    if (c.a <= 0.002) discard;
    out_color = c;
}
)";

// Puts the define on the second line, because GLSL ES requires the version line to come first. A
// source built from a prelude and a body should be joined before it gets here. Sources that never
// test the name behave as before, though line numbers in compiler messages move down by one.
std::string cheap_lighting(const std::string& source) {
    const auto line_end = source.find('\n');
    // With a single line there is no place below it for the define, so the source comes back
    // unchanged.
    if (line_end == std::string::npos) return source;
    // The first part keeps its line break, so the define starts on a line of its own, as a
    // directive must.
    return source.substr(0, line_end + 1) + "#define CHEAP_LIGHTING\n" + source.substr(line_end + 1);
}

}  // namespace solvane::shaders
