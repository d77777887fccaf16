// Loaders of the dialogue, map-bonus, badge-tree, pack-label and tutorial tables.

#include "data/DataHooks.h"
#include "data/JSonConvert.h"
#include "data/JSonConvertRead.h"

using engine::ParamJsonObject;
using table_read::forEachRow;
using table_read::load;

// Keyed by id_dialog. The spoken text is not taken from the table: a filled line column merely
// says that the line exists, and the sentence comes from DataHooks::translate.
RecordDict<std::string, M_Dialogue> JSonConvert::getDialogSystemConfig() {
    // Static storage lets the captureless lambda below use the array. Its order is the order of
    // the sentences.
    static constexpr std::string_view kLines[] = {"dialog1", "dialog2", "dialog3", "dialog4",
                                                  "dialog5"};
    return load("CFG_ConfigJSon/DialogueSystem", [](const ParamJsonObject& table) {
        RecordDict<std::string, M_Dialogue> dialogues;
        forEachRow(table, "list", [&](const ParamJsonObject& row) {
            auto dialogue = std::make_shared<M_Dialogue>();
            dialogue->active = row.getInt("active");
            dialogue->id_dialog = row.getText("id_dialog");
            dialogue->nameNPC = row.getText("name");
            dialogue->left = row.getText("left");
            dialogue->middle = row.getText("middle");
            dialogue->right = row.getText("right");
            dialogue->start = row.getText("scene");
            dialogue->skip = row.getBool("skip");
            const engine::ParamJsonArray& lines = row.getArray("dialog");
            if (lines.empty())
                throw TableError({}, "dialogue " + dialogue->id_dialog + " without lines");
            // Only the first entry of "dialog" is used, which is why an empty array is refused
            // above.
            const ParamJsonObject& first = lines.getObject(0);
            for (std::string_view line : kLines) {
                // An empty column is skipped and leaves no gap. With id "intro" and text in
                // dialog1 and dialog3, the terms are "intro_dialog1" and "intro_dialog3", and
                // sentences has two entries.
                if (first.getText(line).empty()) continue;
                // Translation happens while loading, so the stored sentences are in the language
                // in force at that moment.
                dialogue->sentences.push_back(
                    DataHooks::translate(dialogue->id_dialog + "_" + std::string(line)));
            }
            dialogues.add(dialogue->id_dialog, dialogue);
        });
        return dialogues;
    });
}

// Keeps just the number of descriptions per element id, not their text: a "desc" of three entries
// is stored as 3.
OrderedDict<std::string, int> JSonConvert::getMapBonusDesc() {
    return load("characters/CFG_hero/map-bonus-desc", [](const ParamJsonObject& table) {
        OrderedDict<std::string, int> bonuses;
        forEachRow(table, "list", [&](const ParamJsonObject& row) {
            bonuses.add(row.getText("elementID"),
                        static_cast<int>(row.getTextArray("desc").size()));
        });
        return bonuses;
    });
}

// Inverts the table, which lists paths under each label, so that a label can be looked up by path.
// {"packA": ["p1", "p2"]} becomes p1 → packA and p2 → packA.
OrderedDict<std::string, std::string> JSonConvert::getPADLabel() {
    return load("PADLabel", [](const ParamJsonObject& table) {
        OrderedDict<std::string, std::string> packOfPath;
        for (std::string_view key : table.keys()) {
            for (std::string& path : table.getTextArray(key))
                packOfPath.tryAdd(std::move(path), std::string(key));
        }
        return packOfPath;
    });
}

// Returns the parsed object as it is, leaving its interpretation to the caller.
engine::ParamObject JSonConvert::GetSFSObject(std::string_view name) {
    return table_read::parse("Tutorial/" + std::string(name));
}

const M_NodeDictionary& JSonConvert::GetNotiNode() {
    // Cleared first because CreateNode skips ids it already knows, so old nodes would hide
    // changes. The returned reference is to this same tree, and another call rebuilds it under
    // earlier holders.
    tree = {};
    load("CFG_ConfigJSon/noti-tree",
         [&](const ParamJsonObject& root) { CreateNode(root, nullptr); });
    return tree;
}

// Adds a node with its subtree, then links it to the parent in both directions. An id may appear
// under several parents: x below a and b becomes one node with parents a and b.
void JSonConvert::CreateNode(const ParamJsonObject& node, const std::string* parentId) {
    const std::string id = node.getText("id");
    // Children are walked on the first meeting only; a later one just adds a link. Adding the node
    // before descending lets its children find it as their parent.
    if (!tree.contains(id)) {
        M_Node created;
        created.id = id;
        tree.add(id, std::move(created));
        const engine::ParamJsonArray& childs = node.getArray("childs");
        for (std::size_t i = 0; i < childs.size(); ++i) CreateNode(childs.getObject(i), &id);
    }
    if (!parentId) return;
    // Looked up after the recursion, so no reference into the tree is held while nodes are being
    // added.
    M_Node& self = *tree.find(id);
    if (std::find(self.parents.begin(), self.parents.end(), *parentId) != self.parents.end())
        return;
    self.parents.push_back(*parentId);
    if (M_Node* parent = tree.find(*parentId);
        parent &&
        std::find(parent->childs.begin(), parent->childs.end(), id) == parent->childs.end())
        parent->childs.push_back(id);
}
