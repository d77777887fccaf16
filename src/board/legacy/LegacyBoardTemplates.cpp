/*
 * Registers builders for the gem templates, each making a tagged object whose Dot carries the same
 * type number as its tag.
 */
#include "board/legacy/LegacyBoardTemplates.h"

#include "board/legacy/Board.h"
#include "board/legacy/Dot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/SpriteRenderer.h"

namespace PuzzleGamePlay::LegacyBoardTemplates {

// The whole type goes into the tag, so 11 gives "Dot_11" and does not equal "Dot_1", although both
// types have colour 1.
std::string tagOf(int type) {
    return "Dot_" + std::to_string(type);
}

namespace {

engine::GameObject* buildDot(int type) {
    engine::GameObject* root = engine::GameObject::create("Dot");
    root->setTag(tagOf(type));
    root->addComponent<engine::SpriteRenderer>();
    root->addComponent<engine::BoxCollider2D>();
    auto* dot = root->addComponent<Dot>();
    dot->objDot.type = type;
    return root;
}

}  // namespace

void registerAll() {
    for (const int kind : {0, 10, 20}) {
        for (int colour = 0; colour < 5; ++colour) {
            const int type = kind + colour;
            // The builder may run after the loop has moved on, so it keeps its own copy of type;
            // kind 20 with colour 3 gives 23.
            engine::Templates::add(Board::kDotTemplate + std::to_string(type),
                                   [type](const engine::Template&) { return buildDot(type); });
        }
    }
}

}  // namespace PuzzleGamePlay::LegacyBoardTemplates
