#pragma once

#include <functional>
#include <limits>
#include <list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Vessmark::Common {

// A bounded double-ended list: Push adds at the front and drops the last item when the list
// grows past its size, Add adds at the back and drops the first one.
template <class T>
class ExtendedStack {
public:
    ExtendedStack() : m_MaxSize(std::numeric_limits<int>::max()) {}
    explicit ExtendedStack(int maxSize) : m_MaxSize(maxSize) {}

    void Push(T item) {
        m_InternalCollection.push_front(std::move(item));
        if (Count() > m_MaxSize) {
            m_InternalCollection.pop_back();
        }
    }

    void Add(T item) {
        m_InternalCollection.push_back(std::move(item));
        if (Count() > m_MaxSize) {
            m_InternalCollection.pop_front();
        }
    }

    // The first item, or a default-made one when the list is empty.
    T Peek() const { return m_InternalCollection.empty() ? T{} : m_InternalCollection.front(); }

    // Throws std::logic_error on an empty list.
    T Pop() {
        RequireItem("Pop");
        T item = std::move(m_InternalCollection.front());
        m_InternalCollection.pop_front();
        return item;
    }

    // Replaces the first item; throws std::logic_error on an empty list.
    void PushOverride(T item) {
        RequireItem("PushOverride");
        m_InternalCollection.front() = std::move(item);
    }

    // Without a predicate, removes every item.
    void RemoweAll(const std::function<bool(const T&)>& predicate = {}) {
        if (!predicate) {
            Clear();
            return;
        }
        m_InternalCollection.remove_if(predicate);
    }

    // Removes the first item equal to `item`; false when there was none.
    bool Remove(const T& item) {
        for (auto it = m_InternalCollection.begin(); it != m_InternalCollection.end(); ++it) {
            if (*it == item) {
                m_InternalCollection.erase(it);
                return true;
            }
        }
        return false;
    }

    bool Contains(const T& item) const {
        for (const T& held : m_InternalCollection) {
            if (held == item) {
                return true;
            }
        }
        return false;
    }

    void Clear() { m_InternalCollection.clear(); }

    // Front to back.
    std::vector<T> ToArray() const {
        return std::vector<T>(m_InternalCollection.begin(), m_InternalCollection.end());
    }

    int Count() const { return static_cast<int>(m_InternalCollection.size()); }

    auto begin() const { return m_InternalCollection.begin(); }
    auto end() const { return m_InternalCollection.end(); }

private:
    void RequireItem(const char* operation) const {
        if (m_InternalCollection.empty()) {
            throw std::logic_error(std::string("ExtendedStack::") + operation +
                                   " needs at least one item");
        }
    }

    std::list<T> m_InternalCollection;
    int m_MaxSize;
};

}  // namespace Vessmark::Common
