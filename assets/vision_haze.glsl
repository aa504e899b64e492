// Clouded vision: a smoky veil that thickens toward the edges of the view while the runner's
// lane, low in the middle, stays readable. The blur grows with the distance from the lane;
// its taps are turned by a per-pixel noise, so the picture softens into grain instead of
// stepped, stripy copies of what stands on the road. Smoke drifts slowly through the veil
// unless the player asked for a steady view, when it holds still.
uniform float amount;
uniform bool reduced_motion;

// Where the runner's lane meets the eye, and how the veil deepens away from it.
const vec2 LANE_FOCUS = vec2(0.5, 0.4);
const float CLEAR_RADIUS = 0.16;      // of the screen's height: the lane keeps its edges inside
const float FULL_RADIUS = 0.62;
const float LANE_BLUR = 0.0025;       // blur radius at the lane, of the screen's height
const float EDGE_BLUR = 0.014;        // and at the edges, at full haze
const vec3 SMOKE = vec3(0.55, 0.5, 0.62);
const vec3 SMOKE_DARK = vec3(0.2, 0.16, 0.26);
const float DRIFT = 0.035;            // how fast the smoke moves, screens a second
const int TAPS = 20;

float hash(vec2 p) {
    p = fract(p * vec2(443.897, 441.423));
    p += dot(p, p.yx + 19.19);
    return fract((p.x + p.y) * p.x);
}

float value_noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), f.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), f.x),
               f.y);
}

float smoke(vec2 p, float t) {
    float s = value_noise(p * 2.2 + vec2(t, -0.6 * t));
    s += 0.5 * value_noise(p * 4.7 - vec2(0.7 * t, 0.4 * t));
    s += 0.25 * value_noise(p * 9.3 + vec2(0.3 * t, 0.9 * t));
    return s / 1.75;
}

void main() {
    float a = clamp(amount, 0.0, 1.0);
    float aspect = screen_size.x / screen_size.y;
    vec2 from_lane = (screen_uv - LANE_FOCUS) * vec2(aspect, 1.0);
    float away = smoothstep(CLEAR_RADIUS, FULL_RADIUS, length(from_lane));
    float t = reduced_motion ? 0.0 : time * DRIFT;
    vec2 p = screen_uv * vec2(aspect, 1.0);
    float puff = smoke(p, t);

    // The veil sways a little with the smoke, never at the lane and never when asked not to.
    vec2 uv = screen_uv;
    if (!reduced_motion) uv += a * away * 0.004 * vec2(puff - 0.5, value_noise(p * 3.1 + t) - 0.5);

    float radius = a * mix(LANE_BLUR, EDGE_BLUR, away) * (0.8 + 0.4 * puff);
    vec2 step_uv = vec2(radius / aspect, radius);
    float turn = 6.2831853 * hash(gl_FragCoord.xy);
    vec3 sum = texture(scene_color, uv).rgb;
    float weight = 1.0;
    for (int i = 0; i < TAPS; ++i) {
        float k = (float(i) + 0.5) / float(TAPS);
        float angle = float(i) * 2.39996 + turn;
        float w = 1.0 - 0.5 * k;  // nearer taps count more: a soft, round blur without a rim
        sum += w * texture(scene_color, uv + vec2(cos(angle), sin(angle)) * sqrt(k) * step_uv).rgb;
        weight += w;
    }
    vec3 c = sum / weight;

    // Colour drains toward the smoke's murky violet, more so away from the lane and in the puffs.
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(c, vec3(luma) * vec3(0.92, 0.86, 1.06), a * (0.25 + 0.35 * away));
    float veil = a * (0.12 + 0.5 * away) * (0.35 + 1.1 * puff);
    c = mix(c, SMOKE * (0.7 + 0.5 * luma), clamp(veil, 0.0, 0.85));
    c = mix(c, SMOKE_DARK, a * 0.45 * away * away);
    // A grain finer than the eye can follow, so the soft gradients do not band.
    c += (hash(gl_FragCoord.xy + 17.0) - 0.5) / 255.0;
    out_color = vec4(c, 1.0);
}
