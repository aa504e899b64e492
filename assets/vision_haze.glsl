// Clouded vision: the picture blurs, loses its colour toward a murky violet, darkens at the
// edges and, unless the player asked for a steady view, sways slowly.
uniform float amount;
uniform bool reduced_motion;

void main() {
    float a = clamp(amount, 0.0, 1.0);
    vec2 uv = screen_uv;
    if (!reduced_motion) {
        uv += a * 0.007 * vec2(sin(time * 1.7 + screen_uv.y * 9.0), cos(time * 1.3 + screen_uv.x * 7.0));
    }
    vec2 step_px = a * 4.0 / screen_size;
    vec3 blur = vec3(0.0);
    for (int i = 0; i < 16; ++i) {
        float angle = float(i) * 2.39996;
        float radius = sqrt(float(i) + 0.5) / 4.0;
        blur += texture(scene_color, uv + vec2(cos(angle), sin(angle)) * radius * step_px * 2.0).rgb;
    }
    blur /= 16.0;
    vec3 c = mix(texture(scene_color, uv).rgb, blur, min(1.0, a * 1.5));
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(c, vec3(luma) * vec3(0.86, 0.78, 1.08), 0.45 * a);
    float edge = smoothstep(0.3, 0.85, distance(screen_uv, vec2(0.5)));
    c *= 1.0 - 0.6 * a * edge;
    out_color = vec4(c, 1.0);
}
