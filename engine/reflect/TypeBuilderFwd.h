#pragma once
// TypeBuilder named without its definition: enough for a header to declare its type's field
// table, `static void Reflect(engine::TypeBuilder<T>& t);`. The table itself is written in the
// type's .cpp, which includes engine/reflect/Reflect.h; TypeOf<T>() and Reflected<T> work from
// the declaration alone.

namespace engine {

template <class T>
class TypeBuilder;

}  // namespace engine
