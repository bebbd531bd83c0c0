#pragma once
// The answer of a lookup of every component of a type: a read-only view of the list the engine
// keeps for that type. The view holds the list it was given, so it stays valid and unchanged
// while it is held, whatever the hierarchy does meanwhile (a later lookup after a change gets
// a list of its own); asking every frame copies nothing.
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace tw {

class Component;

template <class T>
class FoundObjects {
public:
    using List = std::vector<Component*>;

    /// A random-access iterator over the components, as T*: ranges, algorithms and
    /// std::vector's range constructor take it. Dereferencing yields the pointer itself (no
    /// reference into the list), so to the pre-C++20 categories it is an input iterator.
    class iterator {
    public:
        using iterator_concept = std::random_access_iterator_tag;
        using iterator_category = std::input_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;

        iterator() = default;
        explicit iterator(List::const_iterator at) : at_(at) {}
        T* operator*() const { return static_cast<T*>(*at_); }
        T* operator[](difference_type n) const { return static_cast<T*>(at_[n]); }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        iterator operator++(int) { return iterator(at_++); }
        iterator& operator--() {
            --at_;
            return *this;
        }
        iterator operator--(int) { return iterator(at_--); }
        iterator& operator+=(difference_type n) {
            at_ += n;
            return *this;
        }
        iterator& operator-=(difference_type n) {
            at_ -= n;
            return *this;
        }
        friend iterator operator+(iterator i, difference_type n) { return i += n; }
        friend iterator operator+(difference_type n, iterator i) { return i += n; }
        friend iterator operator-(iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const iterator& a, const iterator& b) { return a.at_ - b.at_; }
        bool operator==(const iterator&) const = default;
        auto operator<=>(const iterator&) const = default;

    private:
        List::const_iterator at_;
    };

    FoundObjects() = default;
    explicit FoundObjects(std::shared_ptr<const List> list) : list_(std::move(list)) {}

    iterator begin() const { return list_ ? iterator(list_->begin()) : iterator(); }
    iterator end() const { return list_ ? iterator(list_->end()) : iterator(); }
    std::size_t size() const { return list_ ? list_->size() : 0; }
    bool empty() const { return size() == 0; }
    /// The component at `index` (below size()).
    T* operator[](std::size_t index) const { return static_cast<T*>((*list_)[index]); }

private:
    std::shared_ptr<const List> list_;
};

}  // namespace tw
