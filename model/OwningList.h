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

    std::size_t Count() const { return Items.size(); }
    // Item i (0-based); std::out_of_range outside the list.
    T& operator[](std::size_t i) const {
        if (i >= Items.size()) throw std::out_of_range("list index out of bounds");
        return *Items[i];
    }
    // Appends and takes ownership; returns the item.
    T* Add(std::unique_ptr<T> item) {
        Items.push_back(std::move(item));
        return Items.back().get();
    }
    // Frees item i; std::out_of_range outside the list.
    void Delete(std::size_t i) {
        if (i >= Items.size()) throw std::out_of_range("list index out of bounds");
        Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Frees every item, last first.
    void Clear() {
        while (!Items.empty()) Items.pop_back();
    }
    // Exchanges the items of the two lists (a scene read aside becomes the
    // scene in force in one step).
    void Swap(TOwningList& other) noexcept { Items.swap(other.Items); }

    auto begin() const { return Items.begin(); }
    auto end() const { return Items.end(); }

protected:
    std::vector<std::unique_ptr<T>> Items;
};

}  // namespace kestrane
