#pragma once

namespace engine::detail {

// A link of an IntrusiveList. A linked hook unlinks itself when it is destroyed, so an element
// that dies (the awaiter inside a dropped coroutine frame, say) leaves its list with no help.
// Copies start unlinked. Elements are never owned by a list.
class ListHook {
public:
    ListHook() = default;
    ListHook(const ListHook&) {}
    ListHook& operator=(const ListHook&) { return *this; }
    ~ListHook() { Unlink(); }

    bool IsLinked() const { return next_ != nullptr; }
    void Unlink() {
        if (next_ == nullptr) {
            return;
        }
        prev_->next_ = next_;
        next_->prev_ = prev_;
        prev_ = nullptr;
        next_ = nullptr;
    }

private:
    template <class T>
    friend class IntrusiveList;

    ListHook* prev_ = nullptr;
    ListHook* next_ = nullptr;
};

// A doubly linked ring of elements of T (which derives from ListHook once), with no allocation.
// An element is in at most one list; pushing it moves it from the list it was in.
template <class T>
class IntrusiveList {
public:
    IntrusiveList() { head_.prev_ = head_.next_ = &head_; }
    IntrusiveList(const IntrusiveList&) = delete;
    IntrusiveList& operator=(const IntrusiveList&) = delete;
    ~IntrusiveList() { Clear(); }

    bool Empty() const { return head_.next_ == &head_; }
    T& Front() const { return static_cast<T&>(*head_.next_); }

    void PushBack(T& element) {
        ListHook& hook = element;
        hook.Unlink();
        hook.prev_ = head_.prev_;
        hook.next_ = &head_;
        head_.prev_->next_ = &hook;
        head_.prev_ = &hook;
    }

    // Unlinks and returns the first element, or null when the list is empty.
    T* PopFront() {
        if (Empty()) {
            return nullptr;
        }
        T& front = Front();
        static_cast<ListHook&>(front).Unlink();
        return &front;
    }

    // Moves every element of `other` to the end of this list, keeping their order.
    void TakeAll(IntrusiveList& other) {
        if (other.Empty()) {
            return;
        }
        ListHook* first = other.head_.next_;
        ListHook* last = other.head_.prev_;
        other.head_.prev_ = other.head_.next_ = &other.head_;
        first->prev_ = head_.prev_;
        head_.prev_->next_ = first;
        last->next_ = &head_;
        head_.prev_ = last;
    }

    // Calls `visit(element)` for each element; `visit` must not change the list.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (ListHook* hook = head_.next_; hook != &head_; hook = hook->next_) {
            visit(static_cast<T&>(*hook));
        }
    }

    void Clear() {
        while (PopFront() != nullptr) {
        }
    }

private:
    ListHook head_;
};

}  // namespace engine::detail
