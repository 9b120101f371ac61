/*
 * Keeps each object registered in the current engine's slot table from construction to
 * destruction, so ids resolve only in between.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

Object::Object() : _id(Engine::Current().Objects().Add(this)) {}

Object::~Object() { Engine::Current().Objects().Remove(_id); }

Object* ResolveObject(ObjectId id) { return Engine::Current().Objects().Find(id); }

}  // namespace engine
