/*
 * Keeps the chosen option, opens and closes the list, and draws both the header and the open list.
 * A press on the header that is released over it leads from Update to Show, which builds the list
 * object once and reuses it afterwards. ListBelow decides the side for ItemRect and DrawList
 * alike, so the rows drawn are the rows hit. The list hangs under the root rather than under the
 * dropdown, so disabling or destroying the dropdown has to close or remove it explicitly.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/core/EngineCore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/DrawContext.h"
#include "platform/ui/BackAction.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DropdownList.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDraw.h"

namespace df {

int Dropdown::Clamp(int index) const {
    // std::clamp needs low <= high, and no options would give it 0 and -1. With three options, 7
    // becomes 2 and -4 becomes 0.
    if (options.empty()) {
        return 0;
    }
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValueWithoutNotify(int index) {
    value_ = Clamp(index);
}

void Dropdown::SetValue(int index) {
    int next = Clamp(index);
    // Compared after clamping: asking for 9 while the last of three options is chosen notifies
    // nobody. The value is stored before the callbacks run, so they read the new one.
    if (next == value_) {
        return;
    }
    value_ = next;
    onValueChanged.Invoke(value_);
}

void Dropdown::Show() {
    if (!interactable || options.empty() || !isActiveAndEnabled()) {
        return;
    }
    Transform* root = &transform();
    while (root->parent()) {
        root = root->parent();
    }
    if (!list_) {
        GameObject* o = scene().CreateObject(gameObject()->name() + " List", root);
        o->AddComponent<RectTransform>()->Stretch();
        list_ = o->AddComponent<DropdownList>(this);
        // Back closes the open list before the panel it opened on.
        BackAction::Call(o, [this] { Hide(); });
    }
    // Last child of the root: drawn after the rest of the canvas.
    Transform& t = list_->transform();
    // Detached and attached again on each opening, because the root may have gained children since
    // the list was last shown.
    t.SetParent(nullptr, false);
    t.SetParent(root, false);
    list_->gameObject()->SetActive(true);
    expanded_ = true;
}

void Dropdown::Hide() {
    expanded_ = false;
    if (list_) {
        list_->gameObject()->SetActive(false);
    }
}

void Dropdown::Choose(int index) {
    // Closed before the callbacks run, so one that opens the list again is not undone.
    Hide();
    SetValue(index);
}

void Dropdown::OnDestroy() {
    if (list_) {
        // The list drops its pointer to this dropdown first, so its own teardown cannot reach back
        // into an owner that is going away.
        list_->Forget();
        scene().Destroy(list_->gameObject());
        list_ = nullptr;
    }
}

namespace {
constexpr float kListGap = 10.0f;  // canvas units between the header and the list
}

bool Dropdown::ListBelow() const {
    UiRect r = screenRect();
    float gap = kListGap * Canvas::ScaleFor(core().screenSize());
    float listH = r.height * static_cast<float>(options.size()) + gap;
    // Below wins when it fits, and also when neither side does. On a screen 1920 high (scale 1), a
    // header from 1600 to 1700 with four options needs 410: 2110 is too low, 1190 fits, so it
    // opens above. Twenty options need 2010 and open below.
    return r.yMax() + listH <= core().screenSize().y || r.y - listH < 0.0f;
}

UiRect Dropdown::ItemRect(int index) const {
    UiRect r = screenRect();
    float gap = kListGap * Canvas::ScaleFor(core().screenSize());
    float i = static_cast<float>(index);
    if (ListBelow()) {
        return {r.x, r.yMax() + gap + r.height * i, r.width, r.height};
    }
    float n = static_cast<float>(options.size());
    // Options keep their top-to-bottom order above the header. With the header at 1600, rows of
    // 100 and a gap of 10, four options start at 1190, 1290, 1390 and 1490.
    return {r.x, r.y - gap - r.height * (n - i), r.width, r.height};
}

int Dropdown::ItemAt(Vector2 p) const {
    if (!expanded_) {
        return -1;
    }
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        if (ItemRect(i).Contains(p)) {
            return i;
        }
    }
    return -1;
}

void Dropdown::Update() {
    const Input& in = input();
    if (!interactable) {
        Hide();
        tracking_ = false;
        return;
    }
    if (PressedThisFrame()) {
        tracking_ = true;
    }
    if (!tracking_) {
        return;
    }
    // Until the release, the press is kept only while the button is held. A press and release
    // within one frame falls through and still counts as a click.
    if (!in.GetMouseButtonUp(0)) {
        tracking_ = in.GetMouseButton(0);
        return;
    }
    tracking_ = false;
    if (!expanded_ && Widget::HitTest(in.mousePosition())) {
        Show();
    }
}

void Dropdown::OnDisable() {
    Hide();
    tracking_ = false;
}

void Dropdown::Draw(DrawContext& context) {
    if (!ReadyToDraw(context)) {
        return;
    }
    SDL_FRect r = OutputRect(context);
    float k = context.canvasScale;
    float radius = cornerRadius * k;
    float edge = 4.0f * k;
    Color tint = interactable ? Color::White() : Color(0.8f, 0.8f, 0.8f, 1.0f);
    UiDraw::FramedRect(context, r, radius, edge, (expanded_ ? highlightColor : edgeColor) * tint,
                       background * tint);

    TextStyle style;
    style.fontSize = fontSize;
    style.alignment = TextAnchor::MiddleLeft;
    style.wrap = false;
    style.richText = false;
    float pad = 30.0f * k;
    float arrowSpace = r.h * 0.8f;
    std::string caption =
        options.empty() ? std::string() : options[static_cast<std::size_t>(value_)];
    caption_.Draw(context, caption, style, textColor * tint,
                  {r.x + pad, r.y, r.w - pad - arrowSpace, r.h});

    // The chevron: down when closed, up when open.
    float cx = r.x + r.w - arrowSpace * 0.6f;
    float cy = r.y + r.h * 0.5f;
    float a = r.h * 0.14f;
    // Flips the triangle about cy, so the same three points serve both states.
    float dir = expanded_ ? -1.0f : 1.0f;
    UiDraw::Triangle(context, {cx - a * 1.3f, cy - a * 0.6f * dir},
                     {cx + a * 1.3f, cy - a * 0.6f * dir}, {cx, cy + a * 0.8f * dir},
                     highlightColor * tint);
}

void Dropdown::DrawList(DrawContext& context, int pressedItem) {
    if (!context.renderer || !expanded_ || !rectTransform()) {
        return;
    }
    SDL_FRect header = OutputRect(context);
    float k = context.canvasScale;
    int n = static_cast<int>(options.size());
    float h = header.h;
    float gap = kListGap * k;
    // Must match ItemRect, or a click would choose a different row from the one drawn under it.
    float top = ListBelow() ? header.y + h + gap : header.y - h * static_cast<float>(n) - gap;
    SDL_FRect panel{header.x, top, header.w, h * static_cast<float>(n)};
    float radius = cornerRadius * k;
    UiDraw::Shadow(context, {panel.x, panel.y + 12.0f * k, panel.w, panel.h}, radius, 26.0f * k,
                   Color(0, 0, 0, 0.3f));
    UiDraw::RoundedRect(context, panel, radius, background);
    // Text blocks last between frames, one per option, and are made when first drawn.
    items_.resize(options.size());
    TextStyle style;
    style.fontSize = fontSize;
    style.alignment = TextAnchor::MiddleLeft;
    style.wrap = false;
    style.richText = false;
    float pad = 30.0f * k;
    for (int i = 0; i < n; ++i) {
        SDL_FRect item{panel.x, panel.y + h * static_cast<float>(i), panel.w, h};
        SDL_FRect band = UiDraw::Inset(item, 8.0f * k);
        if (i == value_ || i == pressedItem) {
            Color c = highlightColor;
            // The pressed row gets the stronger band even when it is also the chosen one.
            c.a = i == pressedItem ? 0.35f : 0.16f;
            UiDraw::RoundedRect(context, band, radius * 0.7f, c);
        }
        if (i > 0) {
            UiDraw::RoundedRect(context, {item.x + pad, item.y - k, item.w - 2 * pad, 2 * k}, 0.0f,
                                edgeColor, 0.0f);
        }
        auto& block = items_[static_cast<std::size_t>(i)];
        if (!block) {
            block = std::make_unique<TextBlock>();
        }
        // The right side stays free for the chosen mark: at scale 1 the text box ends 60 from the
        // edge, while the mark on a row 100 high reaches in to 54.
        block->Draw(context, options[static_cast<std::size_t>(i)], style, textColor,
                    {item.x + pad, item.y, item.w - 3 * pad, item.h});
        if (i == value_) {
            UiDraw::Circle(context, {item.x + item.w - pad * 1.4f, item.y + h * 0.5f}, h * 0.12f,
                           highlightColor);
        }
    }
}

}  // namespace df
