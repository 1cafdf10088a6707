#include "engine/ui/UiSystem.h"

#include <bit>
#include <cmath>

#include "engine/core/ChangeCounters.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutPlan.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiScreen.h"

namespace zoomix {
namespace {

struct Installation {
  // Engine::Reset drops frame callbacks and starts their ids again, so an old id may name someone
  // else's callback: instead of removing ours by id, each installation gets a generation and a
  // callback of an older one does nothing.
  unsigned generation = 0;
  int pass = 0;
  bool installed = false;
  std::uint64_t lastSignature = 0;
  // Change counts after a layout pass that changed nothing: until they move, the next pass would
  // change nothing either and is skipped. The same for the drawing signature.
  bool layoutQuiet = false;
  std::uint64_t quietStructure = 0;
  std::uint64_t quietUi = 0;
  std::vector<LayoutPlan> plans;  // one per canvas, by position in Canvas::Active()
  // The screen and the canvases' placement requests when every enabled canvas was last placed:
  // until one of them moves, the canvases are placed already.
  bool placedAll = false;
  Rect placedViewport{};
  Rect placedCovered{};
  std::uint64_t placedRequests = 0;
  bool signatureKnown = false;
  std::uint64_t signedStructure = 0;
  std::uint64_t signedUi = 0;
  std::uint64_t signedTransforms = 0;
};

Installation& State() {
  static Installation s;
  return s;
}

// The UI component of a component, or nullptr: the one cast a pass makes per component.
UiBehaviour* AsUi(const std::unique_ptr<Component>& c) {
  if (c->IsDestroying()) return nullptr;
  return UiBehaviour::Of(c.get());
}

struct DrawState {
  UiDrawContext context;
  bool groupsAllow = true;  // every canvas group above lets controls be used
};

void DrawNode(Transform& t, DrawState state) {
  GameObject& go = t.gameObject();
  if (!go.activeSelf() || go.IsDestroying()) return;
  UiDrawContext& context = state.context;
  bool clipped = false;
  bool drawOwn = true;
  unsigned roles = 0;
  for (const auto& c : go.components()) {
    UiBehaviour* ui = AsUi(c);
    if (!ui || !ui->enabled()) continue;
    const unsigned r = ui->uiRoles();
    roles |= r;
    if (r & UiBehaviour::kCanvasGroup) {
      auto* group = static_cast<CanvasGroup*>(ui);
      context.alpha *= group->alpha();
      state.groupsAllow = state.groupsAllow && group->interactable();
    }
    if ((r & UiBehaviour::kGreying) && ui->GreysSubtree(state.groupsAllow)) context.grey = true;
    if ((r & UiBehaviour::kMask) && !clipped) {
      if (RectTransform* rect = RectTransform::Of(go)) {
        const Rect w = rect->worldRect();
        const float h = static_cast<float>(context.device->outputHeight());
        context.device->PushClipRect({w.x, h - w.yMax(), w.width, w.height});
        clipped = true;
      }
      if (auto* m = dynamic_cast<Mask*>(ui); m && !m->showMaskGraphic()) drawOwn = false;
    }
  }
  if (context.alpha > 0.0f) {
    if (drawOwn && (roles & UiBehaviour::kGraphic)) {
      for (const auto& c : go.components()) {
        UiBehaviour* ui = AsUi(c);
        if (ui && ui->enabled() && (ui->uiRoles() & UiBehaviour::kGraphic)) static_cast<Graphic*>(ui)->Draw(context);
      }
    }
    for (Transform* child : t.children()) DrawNode(*child, state);
    if (roles & UiBehaviour::kOverlay) {
      for (const auto& c : go.components()) {
        UiBehaviour* ui = AsUi(c);
        if (ui && ui->enabled() && (ui->uiRoles() & UiBehaviour::kOverlay)) ui->DrawOverlay(context);
      }
    }
  }
  if (clipped) context.device->PopClipRect();
}

struct Hasher {
  std::uint64_t h = 1469598103934665603ull;
  void Add(std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  }
};

void HashNode(Transform& t, Hasher& h, bool groupsAllow) {
  GameObject& go = t.gameObject();
  if (!go.activeSelf() || go.IsDestroying()) return;
  h.Add(reinterpret_cast<std::uintptr_t>(&go));
  h.Add(t.version());
  for (const auto& c : go.components()) {
    UiBehaviour* ui = AsUi(c);
    if (!ui) continue;
    const unsigned r = ui->uiRoles();
    if (r & UiBehaviour::kGraphic) {
      h.Add((static_cast<std::uint64_t>(static_cast<Graphic*>(ui)->drawVersion()) << 1) | ui->enabled());
    }
    if (r & UiBehaviour::kCanvasGroup) {
      auto* group = static_cast<CanvasGroup*>(ui);
      h.Add(group->version());
      if (group->enabled()) groupsAllow = groupsAllow && group->interactable();
    }
    if (r & UiBehaviour::kOverlay) h.Add(ui->overlayVersion());
    if (r & UiBehaviour::kGreying) h.Add(ui->GreysSubtree(groupsAllow));
  }
  for (Transform* child : t.children()) HashNode(*child, h, groupsAllow);
  h.Add(0xFFu);  // end of children: moving an object between parents changes the hash
}

}  // namespace

void UiSystem::Install() {
  Installation& s = State();
  Uninstall();
  const unsigned generation = ++s.generation;
  // Late in the frame: after animators and tweens moved things, before the render phase draws.
  Engine::AddFrameCallback(
      FramePhase::AfterLateUpdate,
      [generation] {
        if (generation == State().generation) PrepareFrame();
      },
      1000);
  s.pass = RenderPipeline::AddPass(RenderPassOrder::Ui, [](RenderDevice& d) { Draw(d); }, [] {
    Installation& st = State();
    // Nothing of the UI, of the object tree or of any transform changed: the same signature.
    if (st.signatureKnown && st.signedStructure == ChangeCounters::structure() && st.signedUi == ChangeCounters::ui() &&
        st.signedTransforms == Transform::changeCount()) {
      return false;
    }
    const std::uint64_t sig = Signature();
    const bool changed = sig != st.lastSignature;
    st.lastSignature = sig;
    st.signatureKnown = true;
    st.signedStructure = ChangeCounters::structure();
    st.signedUi = ChangeCounters::ui();
    st.signedTransforms = Transform::changeCount();
    return changed;
  });
  Input::AddPointerLayer(&UiEventSystem::Get());
  s.installed = true;
}

void UiSystem::Uninstall() {
  Installation& s = State();
  if (!s.installed) return;
  ++s.generation;
  RenderPipeline::RemovePass(s.pass);
  Input::RemovePointerLayer(&UiEventSystem::Get());
  UiEventSystem::Get().Reset();
  s.pass = 0;
  s.installed = false;
  s.lastSignature = 0;
  s.layoutQuiet = false;
  s.signatureKnown = false;
}

void UiSystem::PrepareFrame() {
  Installation& s = State();
  const auto& canvases = Canvas::Active();
  const Rect viewport = UiScreen::viewport();
  const Rect covered = UiScreen::Intersect(viewport, UiScreen::safeArea());
  const std::uint64_t requests = Canvas::placementRequests();
  if (!s.placedAll || !(viewport == s.placedViewport) || !(covered == s.placedCovered) || requests != s.placedRequests) {
    bool all = true;
    for (std::size_t i = 0; i < canvases.size(); ++i) {
      Canvas* canvas = canvases[i];
      if (canvas->isActiveAndEnabled()) {
        canvas->Refresh(viewport, covered);
      } else {
        all = false;  // placed when it is next seen active
      }
    }
    s.placedAll = all && requests == Canvas::placementRequests();
    s.placedViewport = viewport;
    s.placedCovered = covered;
    s.placedRequests = requests;
  }
  const std::uint64_t structure = ChangeCounters::structure();
  const std::uint64_t ui = ChangeCounters::uiLayout();
  if (s.layoutQuiet && structure == s.quietStructure && ui == s.quietUi) return;
  if (s.plans.size() < canvases.size()) s.plans.resize(canvases.size());
  for (std::size_t i = 0; i < canvases.size(); ++i) {
    Canvas* canvas = canvases[i];
    if (!canvas->isActiveAndEnabled()) continue;
    // The canvas's position in the list may change (a new canvas, another sorting order): a plan
    // made for another root starts again.
    s.plans[i].Run(canvas->transform(), canvas->rectTransform() != nullptr);
  }
  s.layoutQuiet = structure == ChangeCounters::structure() && ui == ChangeCounters::uiLayout();
  s.quietStructure = structure;
  s.quietUi = ui;
}

void UiSystem::Draw(RenderDevice& device) {
  PrepareFrame();
  if (!device.drawsPixels()) return;  // a null device: no text to render, nothing to send
  const auto& canvases = Canvas::Active();
  for (std::size_t i = 0; i < canvases.size(); ++i) {
    Canvas* canvas = canvases[i];
    if (!canvas->isActiveAndEnabled()) continue;
    DrawState state;
    state.context.device = &device;
    state.context.canvasScale = canvas->scaleFactor();
    DrawNode(canvas->transform(), state);
  }
}

std::uint64_t UiSystem::Signature() {
  Hasher h;
  for (Canvas* canvas : Canvas::Active()) {
    if (!canvas->isActiveAndEnabled()) continue;
    h.Add(reinterpret_cast<std::uintptr_t>(canvas));
    h.Add(std::bit_cast<std::uint32_t>(canvas->scaleFactor()));
    HashNode(canvas->transform(), h, true);
  }
  return h.h;
}

}  // namespace zoomix
