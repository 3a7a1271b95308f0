#pragma once

#include <type_traits>

#include "engine/core/object.h"

namespace engine {

// A weak handle to an Object. It reads as null once the object is destroyed; it never owns and
// never dangles. Copying a Ref while a template is being instantiated rebinds it from a part of
// the original to the matching part of the copy.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Bind(object); }
    Ref(T& object) { Bind(&object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Bind(static_cast<T*>(other.Get()));
    }

    Ref(const Ref& other) { CopyFrom(other); }
    Ref& operator=(const Ref& other) {
        CopyFrom(other);
        return *this;
    }

    T* Get() const {
        if (table_ == nullptr) {
            return nullptr;
        }
        Object* object = table_->Find(handle_);
        return object ? static_cast<T*>(object) : nullptr;
    }

    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Two refs are equal when they point at the same live object, or are both empty.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* object) const { return Get() == object; }

    void Reset() { table_ = nullptr; }

private:
    void Bind(T* object);
    void CopyFrom(const Ref& other);

    ObjectTable* table_ = nullptr;
    ObjectHandle handle_;
};

ObjectTable& TableOf(const Object& object);

template <class T>
void Ref<T>::Bind(T* object) {
    if (object == nullptr) {
        table_ = nullptr;
        return;
    }
    const Object* base = object;
    table_ = &TableOf(*base);
    handle_ = base->Handle();
}

template <class T>
void Ref<T>::CopyFrom(const Ref& other) {
    table_ = other.table_;
    handle_ = other.handle_;
    if (table_ == nullptr || table_->ActiveRemap() == nullptr) {
        return;
    }
    Object* original = table_->Find(handle_);
    if (original == nullptr) {
        return;
    }
    const auto& remap = *table_->ActiveRemap();
    if (auto it = remap.find(original); it != remap.end()) {
        handle_ = it->second->Handle();
    }
}

}  // namespace engine
