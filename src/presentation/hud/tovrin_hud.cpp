/*
 * Keeps one control tree and builds the kit's pieces and the overlays in it. The constructor hangs
 * a full-size root in the tree and the run HUD under it; an overlay comes and goes beside that HUD
 * as frame_. reset_overlay makes the frame, dock adds the panel and its column, and the header,
 * button and trophy helpers then fill stack_, doing nothing while it is null. Presses leave
 * through action_ with the button's id. Drawing goes through layer, which settles zoom and size
 * before anything that depends on the scale.
 */
#include "presentation/hud/tovrin_hud.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/drawing.h"
#include "presentation/hud/interface_theme.h"
#include "presentation/hud/text_size.h"
#include "platform/window/asset_paths.h"

namespace solvane {
namespace {

constexpr float TWO_PI = 6.2831853f;
const Color SHADE = Color{0.055f, 0.044f, 0.13f, 0.59f};
const Color DOCK_SHADOW = Color::hex(0x0f0e23);
const Color BUTTON_FILL = Color::hex(0x3d3d5c);
constexpr int CONFETTI_BITS = 26;

}  // namespace

// A failure does not stop the loading: each one adds to `problems` and leaves its asset empty, so
// the caller gets the full list in one go.
TovrinHud::Assets TovrinHud::load_assets(std::string& problems) {
    Assets a;
    a.atlas = std::make_shared<GlyphAtlas>();
    a.display_font = load_family_font(FontFamily::FREDOKA, DISPLAY_WEIGHT, problems, a.atlas);
    a.body_font = load_family_font(FontFamily::NUNITO, BODY_WEIGHT, problems, a.atlas);
    // Tried only when the body face loaded: both weights come from the same family, so a missing
    // family is not tried and reported twice.
    a.plain_body = a.body_font ? load_family_font(FontFamily::NUNITO, PLAIN_WEIGHT, problems, a.atlas) : nullptr;
    const std::string heart = asset_path("solvane_heart.svg");
    const auto text = heart.empty() ? std::nullopt : read_asset(heart);
    std::string error;
    if (!text) problems += "the heart icon solvane_heart.svg is missing\n";
    else if (!(a.heart = ui::parse_svg(*text, error))) problems += heart + ": " + error + "\n";
    return a;
}

// The fonts and the heart are moved out of `assets`, but the atlas is not, so the body can still
// hand it to the tree. The heart texture starts as one transparent pixel and gets its picture in
// layer, once the scale is known.
TovrinHud::TovrinHud(Assets assets)
    : display_font_(std::move(assets.display_font)),
      body_font_(std::move(assets.body_font)),
      plain_body_(std::move(assets.plain_body)),
      heart_(std::move(assets.heart)),
      heart_texture_(Texture::from_rgba(1, 1, {0, 0, 0, 0})) {
    tree_.atlas = assets.atlas;
    tree_.tooltip_font = body_font_;
    tree_.set_theme(interface_theme());
    heart_texture_->srgb = false;
    heart_texture_->mipmaps = false;
    heart_texture_->repeat = false;
    root_ = tree_.root().add<ui::Control>();
    root_->fill_parent();
    root_->mouse_filter = ui::MouseFilter::IGNORE;
    // Comes last because it builds under root_ with the fonts set above.
    build_run_hud();
}

TovrinHud::~TovrinHud() = default;

ui::BoxStyle TovrinHud::style(const Color& color, const Color& edge, float radius, float inset) {
    ui::BoxStyle s;
    s.fill = color;
    s.border_color = edge;
    s.border = {1.0f, 1.0f, 1.0f, 1.0f};
    s.radius = radius;
    // The sides get 3 units more than the top and bottom: an inset of 7 leaves 10 at the left and
    // right.
    s.content = {inset + 3.0f, inset, inset + 3.0f, inset};
    return s;
}

std::unique_ptr<ui::Label> TovrinHud::label(std::string_view text, float size, const Color& tint, bool outline) const {
    auto l = std::make_unique<ui::Label>(text, size >= DISPLAY_FROM ? display_font_ : body_font_, size);
    l->look.fill = tint;
    // At size 22 the outline is 3.52 units; at 39 the proportion would give 6.24 and is held at 6.
    if (outline) {
        // A full outline on small letters fills their counters ("lcck arcund"): it thins with the size.
        l->look.outline_size = std::min(OUTLINE, size * OUTLINE_PER_SIZE);
        l->look.outline_color = NIGHT;
    }
    return l;
}

ui::Row* TovrinHud::line(ui::Control& parent, float separation) const { return parent.add<ui::Row>(separation); }

// Returns the value label, not the card, so the caller can keep it and rewrite the number. Each
// card expands, so the pills of a row share its spare width.
ui::Label* TovrinHud::pill(ui::Row& row, std::string_view title, std::string_view value, bool large) const {
    auto* card = row.add<ui::Panel>(style(NIGHT, EDGE, 16.0f, 6.0f));
    card->expand_h = true;
    card->mouse_filter = ui::MouseFilter::IGNORE;
    auto* column = card->add<ui::Column>(-1.0f);
    column->adopt(label(title, 13.0f, large ? GOLD : MUTED, false));
    return column->adopt(label(value, large ? 27.0f : 23.0f, TEXT, false));
}

// The accent is looked at first, so a primary button with an accent takes the accent's colours;
// `primary` still decides its font and text colour in button().
std::pair<Color, Color> TovrinHud::button_colors(bool primary, ButtonAccent accent) {
    const auto accented = [](std::uint32_t rgb) {
        const Color fill = Color::hex(rgb);
        return std::pair<Color, Color>{fill, fill.lightened(0.27f)};
    };
    switch (accent) {
        case ButtonAccent::GOLD: return {GOLD, GOLD.lightened(0.38f)};
        case ButtonAccent::HEROES: return accented(0x543d83);
        case ButtonAccent::MISSIONS: return accented(0x205c78);
        case ButtonAccent::SHOP: return accented(0x80474b);
        case ButtonAccent::SETTINGS: return accented(0x4d4a73);
        case ButtonAccent::NONE: break;
    }
    if (primary) return {GREEN, GREEN.lightened(0.38f)};
    return {BUTTON_FILL, EDGE};
}

std::unique_ptr<ui::Button> TovrinHud::button(std::string_view text, const std::string& id, bool primary,
                                              ButtonAccent accent, ClickSound click) {
    auto b = std::make_unique<ui::Button>(text, primary ? display_font_ : body_font_, primary ? 23.0f : 18.0f);
    b->name = id;
    b->min_size.y = BUTTON_MIN_HEIGHT;
    const auto [fill, edge] = button_colors(primary, accent);
    using State = ui::ButtonState;
    // Only the normal look gets the thicker top edge and the shadow 4 units below. Hover and
    // pressed use the flat style, so the button seems to sink under the finger.
    ui::BoxStyle normal = style(fill, edge, 16.0f, 7.0f);
    normal.border.top = 2.0f;
    normal.shadow_color = fill.darkened(0.48f);
    normal.shadow_size = 4.0f;
    normal.shadow_offset = {0.0f, 4.0f};
    b->styles[int(State::NORMAL)] = normal;
    b->styles[int(State::HOVER)] = style(fill.lightened(0.1f), edge, 16.0f, 7.0f);
    b->styles[int(State::PRESSED)] = style(fill.darkened(0.12f), edge, 16.0f, 7.0f);
    // Greyed out reads as quieter than every live button: the panel's own colour, a faint edge.
    b->styles[int(State::DISABLED)] = style(DISABLED_FILL, DISABLED_EDGE, 16.0f, 7.0f);
    // The focused look is the theme's: a light ring around the normal look.
    b->styles[int(State::FOCUS)].border_color = TEXT;
    b->styles[int(State::FOCUS)].border = {2.0f, 2.0f, 2.0f, 2.0f};
    // Green and gold fills are bright and take dark text; the other fills take the light one.
    const bool dark_text = primary || fill == GOLD;
    b->text_colors.fill(dark_text ? NIGHT : TEXT);
    // Has to follow the fill, which writes the same colour for every state.
    b->text_colors[int(State::DISABLED)] = DISABLED_TEXT;
    // Reads action_ at the moment of the press, so a button may be built before a listener is set,
    // as the pause button is in the constructor. The id is copied into the closure, but `this` is
    // held by pointer, so the HUD must outlive its buttons.
    b->on_press = [this, id, click] {
        if (action_) action_(id, click);
    };
    return b;
}

std::unique_ptr<ui::TextField> TovrinHud::text_field(float size) const {
    auto field = std::make_unique<ui::TextField>(plain_body_, size);
    field->min_size.y = BUTTON_MIN_HEIGHT;
    return field;
}

std::unique_ptr<ui::CheckBox> TovrinHud::check_box(std::string_view text, float size) const {
    auto box = std::make_unique<ui::CheckBox>(text, body_font_, size);
    box->min_size.y = BUTTON_MIN_HEIGHT;
    return box;
}

void TovrinHud::add_button(std::string_view text, const std::string& id, bool primary, bool disabled) {
    if (!stack_) return;
    auto* b = stack_->adopt(button(text, id, primary));
    b->disabled = disabled;
}

// The frame is queued for freeing while the three pointers go null at once, so reset_overlay can
// build the next overlay straight away and the helpers cannot write into the old one. Calling it
// without an overlay does nothing.
void TovrinHud::clear() {
    if (!frame_) return;
    frame_->queue_free();
    frame_ = nullptr;
    menu_panel_ = nullptr;
    stack_ = nullptr;
}

// Replaces whatever overlay is present. Afterwards there is a frame but no panel or column, so
// add_button and fill_header have no effect until dock has run.
void TovrinHud::reset_overlay(bool shade) {
    clear();
    frame_ = root_->add<WideFrame>();
    frame_->fill_parent();
    frame_->mouse_filter = ui::MouseFilter::IGNORE;
    tree_.focus_first_on_layout(frame_);
    if (!shade) return;
    // The dimming takes the touch and the keys, so nothing beneath it (the pause button) can be reached.
    frame_->traps_focus = true;
    // Added before any panel, so the dimming lies beneath what dock puts in the same frame.
    auto* dim = frame_->add<ui::Drawing>([](ui::Painter& p, const ui::Rect& r) { p.rect(r, SHADE); });
    dim->name = std::string(SHADE_NAME);
    dim->fill_parent();
    dim->bleed = true;
    // The frame itself ignores the pointer, so it is this control that stops touches from reaching
    // the HUD.
    dim->mouse_filter = ui::MouseFilter::STOP;
}

// Without an overlay it makes one with no shade, which leaves the HUD beneath within reach.
void TovrinHud::dock(float bottom) {
    if (!frame_) reset_overlay(false);
    ui::BoxStyle s = style(PANEL, EDGE, 26.0f, 15.0f);
    s.border.top = 3.0f;
    s.shadow_color = DOCK_SHADOW;
    s.shadow_size = 5.0f;
    s.shadow_offset = {0.0f, 5.0f};
    menu_panel_ = frame_->add<ui::Panel>(s);
    menu_panel_->anchors = {0.0f, 1.0f, 1.0f, 1.0f};
    // Both vertical offsets are the same, so the panel starts with no height at `bottom` units
    // above the screen's lower edge; growing toward BEGIN then extends it upward as the column
    // fills.
    menu_panel_->offsets = {17.0f, -bottom, -17.0f, -bottom};
    menu_panel_->grow_v = ui::Grow::BEGIN;
    frame_->in_column(menu_panel_, WideFrame::Place::BOTTOM);
    stack_ = menu_panel_->add<ui::Column>(9.0f);
}

// Needs a docked panel and does nothing without one. Right and bottom are negated because those
// offsets count from the far edges, and the panel leaves the frame's column, which would otherwise
// go on placing it when wide.
void TovrinHud::stretch_panel(const ui::Insets& margins) {
    if (!menu_panel_) return;
    menu_panel_->anchors = {0.0f, 0.0f, 1.0f, 1.0f};
    menu_panel_->offsets = {margins.left, margins.top, -margins.right, -margins.bottom};
    menu_panel_->grow_v = ui::Grow::END;
    frame_->out_of_column(menu_panel_);
}

std::optional<ScreenBox> TovrinHud::side_column_box() const {
    const ui::Rect* column = frame_ && frame_->visible() ? frame_->column() : nullptr;
    if (!column) return std::nullopt;
    // The column is laid out in canvas units; the scale turns it into the pixels the caller
    // expects.
    const float s = tree_.scale();
    return ScreenBox{{column->x * s, column->y * s}, {column->right() * s, column->bottom() * s}};
}

void TovrinHud::fill_header(std::string_view kicker, std::string_view title, std::string_view text) {
    if (!stack_) return;
    if (!kicker.empty()) stack_->adopt(label(kicker, 14.0f, GOLD, false));
    // Counts code points, not bytes, so an accented letter counts once: a title of 16 is set at
    // 39, one of 17 at 34.
    stack_->adopt(label(title, ui::code_points(title) < 17 ? 39.0f : 34.0f, GREEN, false));
    if (!text.empty()) stack_->adopt(label(text, 18.0f, MUTED, false));
}

// The order matters: reset_overlay clears the old column, dock makes the new one, and fill_header
// writes into it.
void TovrinHud::bottom_panel(std::string_view kicker, std::string_view title, std::string_view text) {
    reset_overlay(true);
    dock(32.0f);
    fill_header(kicker, title, text);
}

// Counts the label up from 0 to `score` over 0.8 s and throws confetti, all animated on the
// overlay's frame. The label is held by address, so it has to live as long as the count.
void TovrinHud::record_burst(ui::Label& points, int score) {
    if (!frame_) return;
    ui::Label* shown = &points;
    tree_.animate(*frame_).track(0.0f, float(score), 0.8, ui::Ease::OUT_QUAD, [shown](float v) {
        char text[24];
        std::snprintf(text, sizeof text, "%d", int(std::lround(v)));
        shown->set_text(text);
    });
    const Color colours[4] = {TovrinArt::LIME, TovrinArt::AQUA, TovrinArt::AMBER, Color::hex(0xf88a9c)};
    const float w = tree_.safe().w;
    for (int i = 0; i < CONFETTI_BITS; ++i) {
        const Color colour = colours[i % 4];
        auto* bit = frame_->add<ui::Drawing>([colour](ui::Painter& p, const ui::Rect& r) { p.rect(r, colour); });
        bit->anchors = {};
        // Every bit starts at the middle of the safe width, 145 down, 11 units tall and 5 to 8
        // wide by its index.
        bit->offsets = {w / 2.0f, 145.0f, w / 2.0f + float(5 + i % 4), 145.0f + 11.0f};
        const float a = TWO_PI * float(i) / float(CONFETTI_BITS);
        // The end points lie on a flat ellipse whose centre is 150 below the start. Bit 0 (angle
        // 0) moves 0.46 of the width to the right and 150 down; bit 13 (half a turn) goes as far
        // to the left.
        const glm::vec2 travel(0.46f * w * std::cos(a), 85.0f * std::sin(a) + 150.0f);
        // Travel takes 0.52 to 0.80 s by index, and the fade runs from 0.44 to 0.79 s, so a bit is
        // almost or fully still when it vanishes. The bits then stay in the frame, unseen, until
        // the overlay is freed.
        tree_.animate(*frame_)
            .track(0.0f, 1.0f, 0.52 + 0.07 * (i % 5), ui::Ease::OUT_QUAD,
                   [bit, travel](float f) { bit->translate = travel * f; })
            .track(0.0f, 1.8f * a, 0.66, ui::Ease::LINEAR, [bit](float r) { bit->rotation = r; })
            .track(1.0f, 0.0f, 0.35, ui::Ease::LINEAR, [bit](float o) { bit->opacity = o; }, 0.44);
    }
}

void TovrinHud::add_trophy() {
    if (!stack_) return;
    auto badge = std::make_unique<ui::Drawing>([](ui::Painter& p, const ui::Rect& r) {
        const float c = r.x + r.w * 0.5f, y = r.y;
        const float pi = TWO_PI * 0.5f;
        const Color amber = TovrinArt::AMBER;
        // The disc reaches from 1 to 53 below the top, inside the 55 units reserved as the badge's
        // least height.
        p.disc({c, y + 27.0f}, 26.0f, Color::hex(0x315558));
        p.arc({c - 15.0f, y + 17.0f}, 8.0f, 0.25f * pi, 1.5f * pi, 16, 2.5f, amber);
        p.arc({c + 15.0f, y + 17.0f}, 8.0f, -0.5f * pi, 0.75f * pi, 16, 2.5f, amber);
        p.polygon({{c - 15.0f, y + 10.0f}, {c + 15.0f, y + 10.0f}, {c + 12.0f, y + 24.0f}, {c + 5.0f, y + 32.0f},
                   {c - 5.0f, y + 32.0f}, {c - 12.0f, y + 24.0f}},
                  amber);
        p.rect({c - 2.0f, y + 30.0f, 4.0f, 10.0f}, amber);
        p.rect({c - 10.0f, y + 39.0f, 20.0f, 4.0f}, amber);
    });
    badge->min_size.y = 55.0f;
    // Index 2 is the place after the kicker and the title, so call this after fill_header with a
    // kicker; without one, the badge would land below the text.
    stack_->adopt(std::move(badge), 2);
}

void TovrinHud::set_text_size(int percent) {
    text_size_ = percent;
    // Uses the size the tree has now; layer works the zoom out again for each drawing, so turning
    // the screen applies or lifts the wide limit.
    tree_.set_zoom(canvas_zoom(percent, tree_.pixel_width(), tree_.pixel_height()));
    tree_.least_target = percent > 100 ? COMFORTABLE_TARGET : 0.0f;
    tree_.mark_layout();
}

// `facts` is a copy, so the caller's stays as it was. The safe area goes from canvas units to
// pixels by the same scale that is written beside it.
std::string TovrinHud::dump(ScreenFacts facts) {
    const ui::Rect safe = tree_.safe();
    facts.scale = tree_.scale();
    facts.safe = {safe.x * facts.scale, safe.y * facts.scale, safe.w * facts.scale, safe.h * facts.scale};
    return screen_dump(facts, tree_, SHADE_NAME);
}

bool TovrinHud::handle(const AppEvent& event) { return tree_.handle(event); }

void TovrinHud::frame(double seconds) { tree_.frame(seconds); }

const DrawList& TovrinHud::layer(int width, int height) {
    // Zoom and size are set before the heart is looked at, because its check reads the resulting
    // scale.
    tree_.set_zoom(canvas_zoom(text_size_, width, height));
    tree_.resize(width, height, safe_area_);
    // The heart is drawn from its paths at the size it is shown, pixel for pixel.
    if (heart_ && tree_.scale() != heart_scale_) {
        heart_scale_ = tree_.scale();
        // At a scale of 2.5 the side is 117.5 and rounds to 118; the lower limit keeps a tiny
        // scale from asking for an empty picture.
        const int side = std::max(1, int(std::lround(HEART_SIZE * heart_scale_)));
        const TextureRef drawn = ui::rasterise_svg(*heart_, side, side);
        // The new picture goes into the existing texture object, so whatever already refers to the
        // heart shows it without being handed a new one. changed() has to follow the three writes.
        heart_texture_->width = drawn->width;
        heart_texture_->height = drawn->height;
        heart_texture_->pixels = std::move(drawn->pixels);
        heart_texture_->changed();
        tree_.mark_redraw();
    }
    return tree_.draw();
}

}  // namespace solvane
