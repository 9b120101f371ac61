#pragma once
// ContentPath: a reference as content writes it, split into its parts, and the lookups that
// turn the parts into objects:
//   "templates/Soldier.json"               another file
//   "templates/Soldier.json:SoldierAgent"  a component on that template's root
//   "Hand/Gun", "", ":PlayerStat", "Hand:Weapon"   an object or component of the same tree

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class SceneObject;
class TypeRegistry;

struct ContentPath {
    std::string file;       // set when the reference names another file (ends in ".json")
    std::string object;     // path of names inside a tree; "" = its root
    std::string component;  // type name after the ':', "" = the object itself
    bool hasComponent = false;

    bool IsFile() const { return !file.empty(); }
    static ContentPath Parse(std::string_view text);
};

bool IsJsonPath(std::string_view text);

// `root` itself for "", else a descendant by a path of names; null when absent.
SceneObject* FindDescendant(SceneObject& root, std::string_view path);

// The first component whose type, or one of its reflected bases, is named `typeName`.
Component* FindComponentNamed(const SceneObject& object, std::string_view typeName, const TypeRegistry& types);

// For "unknown name" messages: "known: A, B, C", or the closest few when there are many.
std::string DescribeKnownNames(std::vector<std::string> names, std::string_view wanted);

// "a SceneObject", "an EnemyData".
std::string WithArticle(const std::string& noun);

}  // namespace engine
