/*
 * Keeps the pages in a vector whose back is the top, and turns pushes and pops into Enter and Exit
 * calls. PopAllPages and OnCancel both go through PopPage, so its refusal to remove the last page
 * holds for them too. Whether the page below leaves or returns depends on that page's own
 * exitOnNewPagePush, not on the flag of the page being pushed or popped.
 */
#include "game/ui/PageContainer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiEventSystem.h"

namespace game {

void PageContainer::Awake() { RootCanvas = GetComponent<engine::Canvas>(); }

void PageContainer::Start() {
    if (engine::SceneObject* focus = FirstFocusItem.Get()) engine::EventSystem::SetSelectedObject(focus);
    if (Page* initial = InitialPage.Get()) PushPage(*initial);
}

void PageContainer::PushPage(Page& page) {
    page.Enter();
    // The new page is not on the stack yet, so TopPage still gives the old one; adding it first
    // would make the new page exit itself.
    if (Page* top = TopPage(); top && top->exitOnNewPagePush) top->Exit();
    PageStack.emplace_back(&page);
}

void PageContainer::PopPage() {
    if (PageStack.size() < 2) {
        engine::Log::Warning(kLastPageWarning);
        return;
    }
    // A copy, because pop_back destroys the entry. Removing it before Exit means PrePopAction
    // listeners already see the page below as the top.
    const engine::Ref<Page> popped = PageStack.back();
    PageStack.pop_back();
    if (Page* page = popped.Get()) page->Exit();
    if (Page* top = TopPage(); top && top->exitOnNewPagePush) top->Enter();
}

// Pages in between are not skipped: with A, B, C on the stack and B leaving on a push, C exits, B
// enters, then B exits.
void PageContainer::PopAllPages() {
    while (PageStack.size() > 1) PopPage();
}

bool PageContainer::IsPageInStack(const Page& page) const {
    return std::any_of(PageStack.begin(), PageStack.end(),
                       [&page](const engine::Ref<Page>& entry) { return entry == &page; });
}

bool PageContainer::IsPageOnTopOfStack(const Page& page) const {
    return !PageStack.empty() && PageStack.back() == &page;
}

Page* PageContainer::TopPage() const { return PageStack.empty() ? nullptr : PageStack.back().Get(); }

void PageContainer::OnCancel() {
    const engine::Canvas* canvas = RootCanvas.Get();
    // With a single page left this still reaches PopPage, which logs its warning.
    if (canvas && canvas->IsEnabled() && canvas->Owner().ActiveInHierarchy() && !PageStack.empty()) PopPage();
}

std::string PageContainer::ValidateLinks() const {
    if (GetComponent<engine::Canvas>()) return {};
    return "a PageContainer sits on the interface's root canvas: its object needs a Canvas";
}

void PageContainer::Reflect(engine::TypeBuilder<PageContainer>& t) {
    t.Field("InitialPage", &PageContainer::InitialPage)
        .Field("FirstFocusItem", &PageContainer::FirstFocusItem)
        .Operation("PopPage", &PageContainer::PopPage)
        .Operation("PopAllPages", &PageContainer::PopAllPages)
        .Operation("OnCancel", &PageContainer::OnCancel);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::PageContainer>;
