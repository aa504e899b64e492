// Clothing of the runner bodies. The body mesh codes each vertex in its texture coordinates:
// u = region + angle round the limb (0 at the back, 0.5 at the front), v = part + length along it.
// Regions: 0 skin, 1 shirt, 2 shorts, 3 shoes, 4 cuff, 5 sole. Parts: 0 torso, 1 arm, 2 leg,
// 3 head, 4 hand, 5 foot, 6 face features.
// "outfit" picks the kit's cut (0 plain, 1 side stripes, 2 two-tone shoulders, 3 beadwork band);
// "trim" is how much of the accent colour the kit shows; "portrait_light" dims the whole figure.
uniform vec4 skin;
uniform vec4 shirt;
uniform vec4 shorts;
uniform vec4 shoes;
uniform vec4 sole;
uniform vec4 accent;
uniform float trim;
uniform int outfit;
uniform float portrait_light;

// 1 within `width` of `at` on a wrapping 0..1 scale that moves `pixel` across one pixel.
float band(float x, float at, float width, float pixel) {
    return painted_line(abs(fract(x - at + 0.5) - 0.5), width, width * 0.2, pixel);
}

vec3 shirt_color(float around, float along, float part, vec2 pixel) {
    vec3 c = shirt.rgb;
    float t = clamp(trim, 0.0, 1.0);
    if (part < 0.5) {
        // Torso: collar and hem bands, then the outfit's own detail.
        float collar = smoothstep(0.955, 0.965, along) * step(0.2, t);
        float hem = (1.0 - smoothstep(0.175, 0.185, along)) * step(0.45, t);
        if (outfit == 1) {
            float stripes = max(band(around, 0.25, 0.035, pixel.x), band(around, 0.75, 0.035, pixel.x));
            c = mix(c, accent.rgb, stripes * t);
        } else if (outfit == 2) {
            float yoke = smoothstep(0.83, 0.85, along);
            c = mix(c, mix(shirt.rgb, accent.rgb, 0.55 + 0.45 * t), yoke);
            c = mix(c, accent.rgb, band(around, 0.5, 0.02, pixel.x) * step(along, 0.83) * t);
        } else if (outfit == 3) {
            float row = painted_line(abs(along - 0.72), 0.035, 0.005, pixel.y);
            float beads = step(0.5, fract(around * 26.0 + step(0.72, along) * 0.5));
            c = mix(c, mix(accent.rgb, vec3(1.0), 0.25 * beads), row * (0.5 + 0.5 * t));
            c = mix(c, accent.rgb, painted_line(abs(along - 0.76), 0.009, 0.003, pixel.y) * t);
            c = mix(c, accent.rgb, painted_line(abs(along - 0.68), 0.009, 0.003, pixel.y) * t);
        }
        c = mix(c, accent.rgb, max(collar, hem));
    } else {
        // Sleeves: a cuff band near the sleeve's end, the stripes continued on the outfit with them.
        if (outfit == 1) c = mix(c, accent.rgb, max(band(around, 0.25, 0.06, pixel.x), band(around, 0.75, 0.06, pixel.x)) * t);
        if (outfit == 2) c = mix(shirt.rgb, accent.rgb, 0.55 + 0.45 * t);
    }
    return c;
}

vec3 shorts_color(float around, float part, vec2 pixel) {
    vec3 c = shorts.rgb;
    float t = clamp(trim, 0.0, 1.0);
    if (part > 1.5 && part < 2.5) {
        // Legs: a side stripe in the accent colour.
        c = mix(c, accent.rgb, max(band(around, 0.25, 0.04, pixel.x), band(around, 0.75, 0.04, pixel.x)) * step(0.3, t));
    }
    return c;
}

void main() {
    float region = floor(v_uv.x + 0.0005);
    float around = fract(v_uv.x);
    float part = floor(v_uv.y + 0.0005);
    float along = fract(v_uv.y);
    // Taken here, where every pixel of a block runs: within the regions' branches it would not be.
    vec2 pixel = fwidth(v_uv);
    vec3 albedo = skin.rgb;
    float roughness = 0.72;
    if (region > 0.5 && region < 1.5) {
        albedo = shirt_color(around, along, part, pixel);
        roughness = 0.85;
    } else if (region > 1.5 && region < 2.5) {
        albedo = shorts_color(around, part, pixel);
        roughness = 0.88;
    } else if (region > 2.5 && region < 3.5) {
        albedo = shoes.rgb;
    } else if (region > 3.5 && region < 4.5) {
        albedo = accent.rgb;
    } else if (region > 4.5) {
        albedo = sole.rgb;
    } else if (part > 2.5 && part < 3.5) {
        // A faint warmth on the cheeks.
        float cheek = max(band(around, 0.42, 0.05, pixel.x), band(around, 0.58, 0.05, pixel.x)) *
                      (1.0 - smoothstep(0.02, 0.06, abs(along - 0.42)));
        albedo = mix(albedo, albedo * vec3(1.12, 0.92, 0.9), 0.5 * cheek);
    }
    vec3 color = light_surface(albedo, surface_normal(), roughness, 0.0, true);
    out_color = vec4(apply_fog(color * clamp(portrait_light, 0.0, 1.0)), 1.0);
}
