#pragma once
// PageContainer: the stack of full-screen pages on the interface's root canvas. Pushing enters
// the new page (and exits the one below if it leaves on a push); popping exits the top page
// (and brings back the one below if it had left). The bottom page is never popped: popping it
// logs a warning and changes nothing. Pages are referenced, not owned; a page destroyed while on
// the stack stays as an empty entry that pops without a sound.
//
// Before its first frame the container gives input focus to FirstFocusItem and pushes
// InitialPage, when they are set.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/reflect/ValidatedFields.h"
#include "engine/ui/Canvas.h"
#include "game/ui/Page.h"

namespace game {

class PageContainer : public engine::Behaviour, public engine::ValidatedFields {
public:
    static constexpr const char* kLastPageWarning = "Trying to pop a page but only 1 page remains in the stack!";

    engine::Ref<Page> InitialPage;                    // may be none
    engine::Ref<engine::SceneObject> FirstFocusItem;  // may be none

    static void Reflect(engine::TypeBuilder<PageContainer>& t);

    // Enters the page, exits the top one if it leaves on a push, then puts the page on top. A
    // page already on the stack goes on it a second time.
    void PushPage(Page& page);
    void PopPage();
    // Pops down to the bottom page; a stack of one page or none is left as it is, silently.
    void PopAllPages();

    bool IsPageInStack(const Page& page) const;
    bool IsPageOnTopOfStack(const Page& page) const;
    size_t PageCount() const { return PageStack.size(); }
    // The top page, or null on an empty stack (or when it was destroyed).
    Page* TopPage() const;

    // The back action: pops while the root canvas is enabled and active and the stack is not
    // empty. Nothing in the game calls it; a back key or a wired control may.
    void OnCancel();

    std::string Validate() const override { return {}; }
    std::string ValidateLinks() const override;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::Canvas> RootCanvas;    // the canvas on the container's own object
    std::vector<engine::Ref<Page>> PageStack;  // bottom first
};

}  // namespace game
