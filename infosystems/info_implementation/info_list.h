#pragma once

#include <cstddef>
#include <iterator>
#include <list>

namespace InfoSystems {

class Infos;

// The registry's list of one info class, the base of InfoList<T>.
class InfoListBase {
public:
    virtual ~InfoListBase() = default;
};

// The registered infos of one class in the order they registered, as the registry keeps them.
// The list may change while it is walked, as when a hook disables an info or enables one: an
// info removed meanwhile is not reached any more (its place is freed once no walk runs), and an
// info added meanwhile is reached at the end of the walk.
template <class T>
class InfoList final : public InfoListBase {
    using Items = std::list<T*>;

public:
    // An info's place in the list while it is registered.
    using Node = typename Items::iterator;

    class Sentinel {};
    class Iterator {
    public:
        using difference_type = std::ptrdiff_t;
        using value_type = T;

        Iterator() = default;
        Iterator(const Iterator& other) : Iterator(other.list_, other.at_) {}
        Iterator& operator=(const Iterator& other) {
            if (this != &other) {
                Leave();
                list_ = other.list_;
                at_ = other.at_;
                Enter();
            }
            return *this;
        }
        ~Iterator() { Leave(); }

        T& operator*() const { return **at_; }
        T* operator->() const { return *at_; }
        Iterator& operator++() {
            ++at_;
            Settle();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& it, Sentinel) { return it.AtEnd(); }

    private:
        friend class InfoList;
        Iterator(const InfoList* list, typename Items::iterator at) : list_(list), at_(at) {
            Enter();
            Settle();
        }
        void Enter() {
            if (list_ != nullptr) {
                ++list_->walks_;
            }
        }
        void Leave() {
            if (list_ != nullptr && --list_->walks_ == 0) {
                list_->FreeRemovedPlaces();
            }
        }
        bool AtEnd() const { return list_ == nullptr || at_ == list_->items_.end(); }
        void Settle() {
            while (at_ != list_->items_.end() && *at_ == nullptr) {
                ++at_;
            }
        }

        const InfoList* list_ = nullptr;
        typename Items::iterator at_{};
    };

    InfoList() = default;
    InfoList(const InfoList&) = delete;
    InfoList& operator=(const InfoList&) = delete;

    Iterator begin() const { return Iterator(this, items_.begin()); }
    Sentinel end() const { return {}; }
    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }

private:
    friend class Infos;

    Node Append(T& info) {
        ++size_;
        return items_.insert(items_.end(), &info);
    }
    void Remove(Node node) {
        --size_;
        if (walks_ == 0) {
            items_.erase(node);
        } else {
            *node = nullptr;
            hasRemovedPlaces_ = true;
        }
    }
    void FreeRemovedPlaces() const {
        if (hasRemovedPlaces_) {
            items_.remove(nullptr);
            hasRemovedPlaces_ = false;
        }
    }

    // Mutable: a walk over a const list still frees the places removed during it.
    mutable Items items_;
    mutable int walks_ = 0;
    mutable bool hasRemovedPlaces_ = false;
    std::size_t size_ = 0;
};

}  // namespace InfoSystems
