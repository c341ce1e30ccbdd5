#pragma once
// An ordered list that owns its items, the base of the body lists, the
// satellite and spacecraft lists and the line list: clearing or destroying it
// frees every item, from the last to the first.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kestrane {

template <class T>
class TOwningList {
public:
    TOwningList() = default;
    ~TOwningList() { Clear(); }
    TOwningList(const TOwningList&) = delete;
    TOwningList& operator=(const TOwningList&) = delete;

    std::size_t Count() const { return items_.size(); }
    // Item i (0-based); std::out_of_range outside the list.
    T& operator[](std::size_t i) const {
        if (i >= items_.size()) throw std::out_of_range("list index out of bounds");
        return *items_[i];
    }
    // Appends and takes ownership; returns the item.
    T* Add(std::unique_ptr<T> item) {
        items_.push_back(std::move(item));
        return items_.back().get();
    }
    // Frees item i; std::out_of_range outside the list.
    void Delete(std::size_t i) {
        if (i >= items_.size()) throw std::out_of_range("list index out of bounds");
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Frees every item, last first.
    void Clear() {
        while (!items_.empty()) items_.pop_back();
    }
    // Exchanges the items of the two lists (a scene read aside becomes the
    // scene in force in one step).
    void Swap(TOwningList& other) noexcept { items_.swap(other.items_); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

protected:
    std::vector<std::unique_ptr<T>> items_;
};

}  // namespace kestrane
