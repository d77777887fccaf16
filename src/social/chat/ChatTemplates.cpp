// The chat's widget trees: the screen "Scenes/ChatScene" with its tabs, message view,
// conversation list, input line and emoji/sticker picker, and the rows of its lists.

#include <string>

#include "connection/AvaPrf.h"
#include "connection/PlayerProfile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"
#include "shell/UiRecyclingList.h"
#include "social/M_Friend.h"
#include "social/chat/ChatChannelPicker.h"
#include "social/chat/ChatHandle.h"
#include "social/chat/ChatText.h"
#include "social/chat/ChatTranslation.h"
#include "social/chat/ChatUI.h"
#include "social/chat/ItemTextChat.h"
#include "social/chat/ItemTextChatGuild.h"
#include "social/chat/NodeChat.h"
#include "social/chat/NodeEmojiSticker.h"
#include "social/chat/NodePrivateChat.h"

namespace {

using namespace ui_build;

// registerFeature adds the row builders under these names and buildViews looks three of them up
// again. Both sides use the same constants, so a path changed here changes for both.
constexpr const char* kMainRow = "Prefabs/Chat/ItemMainChat";
constexpr const char* kGuestRow = "Prefabs/Chat/ItemGuestChat";
constexpr const char* kPrivateRow = "Prefabs/Chat/ItemPrivateChat";
constexpr const char* kGuildRow = "Prefabs/Chat/ItemTextChatGuild";
constexpr float kRowWidth = 1140.0f;
constexpr float kTextWidth = 680.0f;
constexpr engine::Color kPanel{0.1f, 0.12f, 0.2f, 0.97f};
constexpr engine::Color kBubbleOwn{0.22f, 0.4f, 0.28f, 1.0f};
constexpr engine::Color kBubbleGuest{0.25f, 0.25f, 0.34f, 1.0f};
constexpr engine::Color kHighlight{0.95f, 0.75f, 0.2f, 1.0f};
constexpr engine::Color kButtonFace{0.55f, 0.36f, 0.16f, 1.0f};
// Two layers of a quarter black, the list area's look.
constexpr float kListShade = 1.0f - 0.75f * 0.75f;
constexpr int kChatSortingOrder = 20;

// Ties a click to a method without arguments. The click holds an ObjRef and asks it again at each
// press, so a press after the target is gone does nothing instead of calling through a stale
// pointer. Handlers that need an index or a value write their own lambda in the same pattern.
template <class T, class Method>
void bind(engine::Button* button, T* target, Method method) {
    const engine::ObjRef<T> self(target);
    button->onClick().add([self, method] {
        if (T* shown = self.get()) (shown->*method)();
    });
}

// A label aligned to the left edge of its box. Rich text is left as label sets it, so callers that
// show a player's name switch it off themselves.
engine::Text* richLabel(engine::Transform* parent, const char* name, const Placement& place,
                        int size) {
    engine::Text* text = label(parent, name, place, size);
    text->setAlignment(engine::TextAnchor::MiddleLeft);
    return text;
}

/// The message bubble: a panel whose wrapped rich text grows downward from the row's top.
engine::Text* bubble(engine::GameObject& row, engine::Color colour, float x,
                     engine::ObjRef<engine::GameObject>& box) {
    // The box is anchored to the row's bottom and top edges, so its height is the row's minus 44
    // and follows when the row is resized. With the offset of -20, a row 100 high gets a bubble 56
    // high, from 42 below the row's top (clear of the name line) to 2 above its bottom.
    engine::Image* face =
        panel(row.transform(), "boxTextChat",
              {{0.0f, 0.0f}, {0.0f, 1.0f}, {x, -20.0f}, {kTextWidth + 40, -44}}, colour);
    // Moving the pivot to the left edge makes x the place where the bubble starts rather than its
    // middle. The horizontal positions computed by the row builders rely on that.
    static_cast<engine::RectTransform*>(face->transform())->setPivot({0.0f, 0.5f});
    box = face->gameObject();
    engine::Text* text = label(face->transform(), "txtChat",
                               {{0.0f, 0.0f}, {0.0f, 1.0f}, {20, 0}, {kTextWidth, -16}}, 26);
    static_cast<engine::RectTransform*>(text->transform())->setPivot({0.0f, 0.5f});
    text->setAlignment(engine::TextAnchor::MiddleLeft);
    text->setVerticalOverflow(engine::Text::VerticalWrapMode::Overflow);
    return text;
}

// Builds both sides of a conversation from one layout. The own row mirrors the guest row by moving
// the avatar and the bubble to the right, and it has another bubble colour and no Translate
// button. Names, level, time and sticker are placed relative to avatarX and textX, so a change to
// either moves them along.
engine::GameObject* buildMessageRow(bool own) {
    engine::GameObject* root = sizedRoot(own ? "ItemMainChat" : "ItemGuestChat",
                                         {kRowWidth, ItemTextChat::kTemplateHeight});
    auto* row = root->addComponent<ItemTextChat>();
    const float avatarX = own ? kRowWidth - 50.0f : 50.0f;
    engine::Button* avatar =
        imageButton(root->transform(), "avatar", at({0.0f, 1.0f}, {avatarX, -45}, {80, 80}));
    row->avatar = avatar->getComponent<engine::Image>();
    bind(avatar, row, &ItemTextChat::ShowDialogProfile);
    // The bubble is 680 + 40 = 720 wide. In an own row it starts at 1140 - 100 - 680 - 40 = 320
    // and ends at 1040, just before the avatar that spans 1050 to 1130. In a guest row it starts
    // at 100, after the avatar that spans 10 to 90, and ends at 820.
    const float textX = own ? kRowWidth - 100.0f - kTextWidth - 40.0f : 100.0f;
    row->name =
        richLabel(root->transform(), "name", at({0.0f, 1.0f}, {textX + 160, -10}, {300, 24}), 20);
    // A player chooses this name, so rich text is off and a tag typed into it shows as plain
    // characters instead of styling the label.
    row->name->setSupportRichText(false);
    row->level =
        richLabel(root->transform(), "level", at({0.0f, 1.0f}, {avatarX, -100}, {80, 20}), 18);
    row->txtTime = richLabel(root->transform(), "txtTime",
                             at({0.0f, 1.0f}, {textX + 520, -10}, {260, 24}), 18);
    row->txtChat = bubble(*root, own ? kBubbleOwn : kBubbleGuest, textX, row->boxTextChat);
    // The layout element fixes the preferred width of the text at the width the bubble was built
    // for. The row keeps it as textLayout, so it can be adjusted later without searching the tree.
    auto* constraint = row->txtChat->gameObject()->addComponent<engine::LayoutElement>();
    constraint->setPreferredWidth(kTextWidth);
    row->textLayout = constraint;
    engine::Image* sticker =
        picture(root->transform(), "imgSticker", at({0.0f, 0.5f}, {textX + 70, 0}, {120, 120}));
    // A new row starts as a text message, with its sticker picture hidden.
    sticker->gameObject()->setActive(false);
    row->imgSticker = sticker;
    // Only guest rows get this button. In an own row btnTranslate stays unset, so code shared by
    // both kinds has to allow for that. The button starts at 835, which leaves 15 beside the
    // bubble's right edge at 820.
    if (!own) {
        engine::Button* translate = termButton(
            root->transform(), "btnTranslate",
            at({0.0f, 1.0f}, {textX + kTextWidth + 110, -50}, {110, 44}), "LB_Translate");
        bind(translate, row, &ItemTextChat::TestFunc);
        row->btnTranslate = translate;
    }
    return root;
}

// Alliance messages use one layout for every author, with the avatar on the left. The avatar spans
// 10 to 110, the bubble 130 to 850, and the Translate button starts at 865.
engine::GameObject* buildGuildRow(const engine::Template&) {
    engine::GameObject* root =
        sizedRoot("ItemTextChatGuild", {kRowWidth, ItemTextChatGuild::kTemplateHeight});
    auto* row = root->addComponent<ItemTextChatGuild>();
    // The avatar is a widget of its own, made from its template. If none can be made, the row is
    // still built and avarPrefab stays unset.
    if (engine::GameObject* avatar =
            engine::Instantiate("Prefabs/Profile/AvaPrf", root->transform())) {
        place(*avatar, root->transform(), at({0.0f, 1.0f}, {60, -55}, {100, 100}));
        row->avarPrefab = avatar->getComponent<AvaPrf>();
        // The avatar widget's own button opens the author's profile.
        if (auto* button = avatar->getComponent<engine::Button>())
            bind(button, row, &ItemTextChatGuild::ShowDialogProfile);
    }
    row->name = richLabel(root->transform(), "name", at({0.0f, 1.0f}, {290, -10}, {300, 24}), 20);
    row->name->setSupportRichText(false);
    row->txtTime =
        richLabel(root->transform(), "txtTime", at({0.0f, 1.0f}, {650, -10}, {300, 24}), 18);
    row->txtChat = bubble(*root, kBubbleGuest, 130.0f, row->boxTextChat);
    // Unlike the chat rows, no preferred width is set here; the row only receives the element.
    row->textLayout = row->txtChat->gameObject()->addComponent<engine::LayoutElement>();
    engine::Image* sticker =
        picture(root->transform(), "imgSticker", at({0.0f, 0.5f}, {200, 0}, {120, 120}));
    sticker->gameObject()->setActive(false);
    row->imgSticker = sticker;
    bind(termButton(root->transform(), "btnTranslate",
                    at({0.0f, 1.0f}, {130 + kTextWidth + 110, -50}, {110, 44}), "LB_Translate"),
         row, &ItemTextChatGuild::TestFunc);
    return root;
}

// One entry of the conversation list. The root carries the button itself, so a press anywhere on
// the row opens the reply, while Delete is a child with a handler of its own.
engine::GameObject* buildPrivateRow(const engine::Template&) {
    engine::GameObject* root = sizedRoot("ItemPrivateChat", {kRowWidth, 110});
    root->addComponent<engine::Image>()->setColor({0.0f, 0.0f, 0.0f, 0.3f});
    auto* row = root->addComponent<ItemPrivateChat>();
    bind(root->addComponent<engine::Button>(), row, &ItemPrivateChat::OnTouchReply);
    if (engine::GameObject* avatar =
            engine::Instantiate("Prefabs/Profile/AvaPrf", root->transform())) {
        place(*avatar, root->transform(), at({0.0f, 0.5f}, {70, 0}, {100, 100}));
        row->_avatar = avatar->getComponent<AvaPrf>();
    }
    row->name = richLabel(root->transform(), "name", at({0.0f, 1.0f}, {320, -25}, {400, 30}), 24);
    row->name->setSupportRichText(false);
    // The preview spans 150 to 1010 and stops just before Delete, which starts at 1015. A wider
    // preview would run under that button. The time sits above the preview, from 710 to 970.
    row->txtChat =
        richLabel(root->transform(), "txtChat", at({0.0f, 0.0f}, {580, 30}, {860, 36}), 22);
    row->txtTime =
        richLabel(root->transform(), "txtTime", at({1.0f, 1.0f}, {-300, -25}, {260, 30}), 20);
    bind(termButton(root->transform(), "btnDelete", at({1.0f, 0.5f}, {-70, -10}, {110, 50}),
                    "LB_Delete"),
         row, &ItemPrivateChat::OnDelete);
    return root;
}

// The loop index is the chat kind. It goes to SetUIButton and is the position in arrButton and
// imgActive as well, so the order of the captions decides which kind each tab opens: 0 global, 1
// channel, 2 alliance. Reordering the captions alone would mislabel the tabs.
void buildTabs(ChatUI& screen, engine::Transform* panelTransform) {
    static constexpr const char* kTabTerms[] = {"LB_GlobalChat", "LB_ChannelChat",
                                                "LB_AllianceChat"};
    for (int i = 0; i < 3; ++i) {
        engine::Button* tab =
            termButton(panelTransform, ("Tab" + std::to_string(i)).c_str(),
                       at({0.0f, 1.0f}, {130.0f + 240.0f * i, -40}, {220, 56}), kTabTerms[i]);
        const engine::ObjRef<ChatUI> self(&screen);
        tab->onClick().add([self, i] {
            if (ChatUI* shown = self.get()) shown->SetUIButton(i);
        });
        screen.arrButton[i] = tab;
        engine::Image* mark =
            panel(tab->transform(), "imgActive", at({0.5f, 0.0f}, {0, 4}, {200, 6}), kHighlight);
        screen.imgActive[i] = mark->gameObject();
    }
    // The private button continues the tabs' spacing (130 + 240 * 3 = 850) but stays outside
    // arrButton, because SetUIButton highlights it through showPrivateButton and not by index.
    engine::Button* privateButton = termButton(
        panelTransform, "btnPrivate", at({0.0f, 1.0f}, {850, -40}, {220, 56}), "LB_PrivateChat");
    const engine::ObjRef<ChatUI> self(&screen);
    privateButton->onClick().add([self] {
        if (ChatUI* shown = self.get()) shown->SetUIButton(ChatUI::kPrivate);
    });
    screen.btnPrivate = privateButton;
}

/// The list's area takes one shade; its viewport draws nothing.
engine::ScrollRect* shaded(engine::ScrollRect* scroll) {
    // The scroll object must already carry an Image, whose colour is replaced here. The shade
    // works out at 1 - 0.5625 = 0.4375, the darkness of both layers drawn as one.
    scroll->gameObject()->getComponent<engine::Image>()->setColor({0.0f, 0.0f, 0.0f, kListShade});
    return scroll;
}

// Stretches over the parent box with a margin of 10 at the left and right and 5 at the top and
// bottom. The message view and the conversation list share it, so they line up when one replaces
// the other.
const Placement kListArea{{0.0f, 0.0f}, {1.0f, 1.0f}, {}, {-20, -10}};

engine::ScrollRect* listArea(engine::GameObject& box) {
    return shaded(scrollList(box.transform(), "Scroll", kListArea));
}

// Creates the message view and the conversation list in the same area; ChatUI::showBoxes later
// decides which one is visible. Each component gets its content transform and row templates here.
void buildViews(ChatUI& screen, engine::Transform* panelTransform) {
    // In the panel of 1200 by 680 this leaves 1170 by 500, from 75 below the top to 105 above the
    // bottom. That clears the tabs, which end 68 below the top, and the send line, which ends 85
    // above the bottom. Inside the list margin 1150 remain, enough for rows 1140 wide.
    const Placement area{{0.0f, 0.0f}, {1.0f, 1.0f}, {0, 15}, {-30, -180}};
    engine::GameObject* chatBox = child(panelTransform, "boxChat", area);
    auto* view = chatBox->addComponent<NodeChat>();
    // A chat runs to hundreds of messages: a few recycled rows show the ones in view.
    engine::RecyclingList* rows = recyclingList(chatBox->transform(), "Scroll", kListArea);
    engine::ScrollRect* chatScroll = shaded(rows->gameObject()->getComponent<engine::ScrollRect>());
    view->chatRows = rows;
    view->scrollChat = chatScroll;
    view->boxChatContent = contentOf(*chatScroll);
    // These lookups run while the screen is being built, so the row templates must be registered
    // by then. registerFeature adds them before the screen's own template.
    view->itemMainChat = engine::Templates::find(kMainRow);
    view->itemGuestChat = engine::Templates::find(kGuestRow);
    screen.boxChat = view;

    engine::GameObject* listBox = child(panelTransform, "boxPrivateChat", area);
    auto* list = listBox->addComponent<NodePrivateChat>();
    list->boxContent = contentOf(*listArea(*listBox));
    list->privatePrf = engine::Templates::find(kPrivateRow);
    engine::Text* none = label(listBox->transform(), "noMess", centred({700, 60}), 28);
    TermText::show(none, "LB_NoPrivateChat");
    list->noMess = none->gameObject();
    // The screen starts on a public chat, so the conversation list waits hidden until showBoxes
    // asks for it.
    listBox->setActive(false);
    screen.boxPrivateChat = list;
}

// Fills the picker with two tabs, each with a page of numbered buttons. Both pages take the same
// area, and the tab index passed to OnShowTab is also the index into arrBtn, arrImgActive and
// arrTabs.
void buildPicker(engine::GameObject& panelObject, engine::GameObject& pickerPanel) {
    auto* picker = pickerPanel.addComponent<NodeEmojiSticker>();
    picker->nodeParent = &pickerPanel;
    static constexpr const char* kTabTerms[] = {"LB_Sticker", "LB_Emoji"};
    for (int i = 0; i < 2; ++i) {
        engine::Button* tab =
            termButton(pickerPanel.transform(), kTabTerms[i],
                       at({0.0f, 1.0f}, {120.0f + 220.0f * i, -35}, {200, 50}), kTabTerms[i]);
        const engine::ObjRef<NodeEmojiSticker> self(picker);
        tab->onClick().add([self, i] {
            if (NodeEmojiSticker* shown = self.get()) shown->OnShowTab(i);
        });
        picker->arrBtn[i] = tab;
        picker->arrImgActive[i] =
            panel(tab->transform(), "imgActive", at({0.5f, 0.0f}, {0, 3}, {180, 6}), kHighlight)
                ->gameObject();
        engine::GameObject* page = child(pickerPanel.transform(), i == 0 ? "stickers" : "emoji",
                                         {{0.0f, 0.0f}, {1.0f, 1.0f}, {0, -30}, {-20, -80}});
        auto* grid = page->addComponent<engine::GridLayoutGroup>();
        grid->setCellSize({90, 90});
        grid->setSpacing({10, 10});
        picker->arrTabs[i] = page;
        // The ids start at 1. The emoji page offers half of the sheet, 32 / 2 = 16 buttons,
        // numbered 1 to 16.
        const int count = i == 0 ? NodeEmojiSticker::kStickerCount : ChatText::kEmojiCount / 2;
        for (int id = 1; id <= count; ++id) {
            // The placement is left empty because the page's grid sets the position and size of
            // each button.
            engine::Button* choice =
                imageButton(page->transform(), ("item" + std::to_string(id)).c_str(), {});
            choice->getComponent<engine::Image>()->setColor(kButtonFace);
            label(choice->transform(), "Text", {}, 26)->setText(std::to_string(id));
            const std::string value = std::to_string(id);
            const bool sticker = i == 0;
            // The number and the tab are captured by value, since the loop variables are gone by
            // the time of a press. The number travels as text, for example "7", to the sticker or
            // the emoji handler.
            choice->onClick().add([self, value, sticker] {
                NodeEmojiSticker* shown = self.get();
                if (!shown) return;
                if (sticker)
                    shown->OnTouchSticker(value);
                else
                    shown->OnTouchEmoji(value);
            });
        }
    }
    // The picker starts closed; the emoji button of the send line opens it.
    pickerPanel.setActive(false);
    (void)panelObject;
}

void buildSendLine(ChatUI& screen, engine::GameObject& panelObject) {
    engine::GameObject* line =
        child(panelObject.transform(), "boxSend", {{0.0f, 0.0f}, {1.0f, 0.0f}, {0, 50}, {-40, 70}});
    screen.boxSend = line;
    auto* field = widget<engine::InputField>(line->transform(), "txtInputTMP",
                                             at({0.0f, 0.5f}, {450, 0}, {880, 60}));
    field->gameObject()->addComponent<engine::Image>()->setColor({0.2f, 0.2f, 0.28f, 1.0f});
    // The typed text and the hint use the same rectangle and alignment, so the first typed
    // character appears where the hint began.
    engine::Text* typed = label(field->transform(), "Text", {{0, 0}, {1, 1}, {0, 0}, {-20, 0}}, 26);
    typed->setAlignment(engine::TextAnchor::MiddleLeft);
    field->setTextComponent(typed);
    engine::Text* hint =
        label(field->transform(), "Placeholder", {{0, 0}, {1, 1}, {0, 0}, {-20, 0}}, 26);
    hint->setAlignment(engine::TextAnchor::MiddleLeft);
    hint->setColor({1.0f, 1.0f, 1.0f, 0.4f});
    TermText::show(hint, "LB_TypeMessage");
    field->setPlaceholder(hint);
    screen.txtInputTMP = field;

    // The picker hangs from the panel, not from the send line, so its position counts from the
    // panel's lower left corner. It covers 125 to 455 in height and stays above the line, which
    // ends at 85.
    engine::Image* pickerPanel = panel(panelObject.transform(), "NodeEmojiSticker",
                                       at({0.0f, 0.0f}, {250, 290}, {460, 330}), kPanel);
    buildPicker(panelObject, *pickerPanel->gameObject());
    const engine::ObjRef<engine::GameObject> picker(pickerPanel->gameObject());
    termButton(line->transform(), "btnEmoji", at({0.0f, 0.5f}, {960, 0}, {110, 60}), "LB_Emoji")
        ->onClick()
        .add([picker] {
            // Each press flips the picker's own active flag, so the same button opens and closes
            // it.
            if (engine::GameObject* shown = picker.get()) shown->setActive(!shown->activeSelf());
        });
    bind(
        termButton(line->transform(), "btnSend", at({0.0f, 0.5f}, {1090, 0}, {130, 60}), "LB_Send"),
        &screen, &ChatUI::OnTouchSend);
}

/// The button that opens the channel picker, and the picker drawn over the whole panel.
void buildChannelPicker(engine::Transform* panelTransform) {
    // The button fits the gap in the top row: it spans 965 to 1095, between the private button,
    // which ends at 960, and the close button, which starts at 1132.
    engine::Button* open = termButton(panelTransform, "btnChannel",
                                      at({0.0f, 1.0f}, {1030, -40}, {130, 56}), "LB_Channels");
    const engine::ObjRef<engine::GameObject> popup(
        ChatChannelPicker::build(panelTransform)->gameObject());
    open->onClick().add([popup] {
        if (engine::GameObject* shown = popup.get()) shown->setActive(true);
    });
}

// Builds the root and its ChatUI first, then lets each helper create one part and store the
// references in the screen's fields. ChatUI finds its widgets only through those fields.
engine::GameObject* buildScreen(const engine::Template&) {
    engine::GameObject* root = fullScreenRoot("ChatScene");
    // Above the home header (10), below the popups (100) such as the profile it opens.
    auto* canvas = root->getComponent<engine::Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(kChatSortingOrder);
    root->addComponent<engine::Image>()->setColor({0.0f, 0.0f, 0.0f, 0.85f});
    auto* screen = root->addComponent<ChatUI>();
    engine::Image* panelImage = panel(root->transform(), "PanelChat", centred({1200, 680}), kPanel);
    engine::GameObject* panelObject = panelImage->gameObject();
    screen->PanelChat = panelObject;
    buildTabs(*screen, panelObject->transform());
    engine::Button* close =
        imageButton(panelObject->transform(), "btnClose", at({1.0f, 1.0f}, {-40, -40}, {56, 56}));
    close->getComponent<engine::Image>()->setColor(kButtonFace);
    label(close->transform(), "Text", {}, 30)->setText("X");
    bind(close, screen, &ChatUI::ShowHidePanelChat);
    buildViews(*screen, panelObject->transform());
    buildSendLine(*screen, *panelObject);
    engine::GameObject* trans = child(panelObject->transform(), "boxTrans", at({0, 0}, {}, {1, 1}));
    screen->boxTrans = trans;
    // The picker is added last, since later siblings are drawn over earlier ones and it has to
    // cover the tabs, lists and send line.
    buildChannelPicker(panelObject->transform());
    return root;
}

}  // namespace

// Start-up registration: the templates first, then the hooks through which network handlers and
// the player profile reach the screen. Each hook looks at instance when it is called, so the hooks
// can be set before a screen exists and do nothing while there is none.
void ChatUI::registerFeature() {
    // The builder takes a flag and not a template, so a small lambda for each key chooses the own
    // or the guest side.
    engine::Templates::add(kMainRow, [](const engine::Template&) { return buildMessageRow(true); });
    engine::Templates::add(kGuestRow,
                           [](const engine::Template&) { return buildMessageRow(false); });
    engine::Templates::add(kPrivateRow, &buildPrivateRow);
    engine::Templates::add(kGuildRow, &buildGuildRow);
    ChatChannelPicker::registerFeature();
    ChatTranslation::pumpEachFrame();
    // UiManager finds screens among the "Other/" templates.
    engine::Templates::add(std::string("Other/") + kTemplate, &buildScreen);
    // The loaded maps are moved into the screen, so the caller must not read them after the hook
    // has run. A screen that exists but is hidden takes them too.
    ChatHandle::screens.chatLoaded = [](PublicChats&& chats, PrivateChats&& conversations) {
        if (instance) instance->SetDataChat(std::move(chats), std::move(conversations));
    };
    // Pushes are taken only while the screen is active. One that arrives while it is closed can be
    // dropped, because OnEnable empties the stored chats and requests them again.
    ChatHandle::screens.messagePushed = [](const M_MessageChat& message, std::int32_t kind,
                                           std::int64_t sender) {
        if (instance && instance->isActiveAndEnabled())
            instance->SetRecordMess(message, kind, sender);
    };
    ChatHandle::screens.privateRemoved = [](std::int64_t partner) {
        if (instance) instance->HandleRemovePrivateChat(partner);
    };
    PlayerProfile::startPrivateChat = [](const M_Friend& partner) {
        if (!instance) return;
        // The kind is set at once, although openConversation sets it again after its wait. A load
        // that arrives in between then refreshes the conversation list instead of drawing a public
        // chat.
        instance->curtType = kPrivate;
        instance->CreatePMFromGuildScene(kPrivate, partner);
    };
}
