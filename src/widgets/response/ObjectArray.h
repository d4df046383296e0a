#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace sonvia {

// An array that owns its elements. Elements are kept by value in one block, so that
// refilling a curve of 233 points on every drag step allocates nothing once the array
// has grown; a clear destroys the elements and keeps the storage.
template <class T>
class ObjectArray {
public:
    using value_type = T;

    size_t GetCount() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }

    // Checked access: an index beyond the count throws std::out_of_range.
    T& Item(size_t i) { return m_items.at(i); }
    const T& Item(size_t i) const { return m_items.at(i); }
    T& operator[](size_t i) { return m_items.at(i); }
    const T& operator[](size_t i) const { return m_items.at(i); }
    T& Last() { return m_items.back(); }
    const T& Last() const { return m_items.back(); }

    void Add(const T& item) { m_items.push_back(item); }
    void Add(T&& item) { m_items.push_back(std::move(item)); }
    template <class... Args>
    T& Emplace(Args&&... args)
    {
        return m_items.emplace_back(std::forward<Args>(args)...);
    }
    void RemoveAt(size_t i)
    {
        if (i < m_items.size())
            m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
    }

    // Destroys every element; the array is empty afterwards.
    void Clear() { m_items.clear(); }
    void DeleteAll() { m_items.clear(); }
    void Reserve(size_t n) { m_items.reserve(n); }
    // Makes the count n: default elements are added at the end, or the last ones removed.
    void SetCount(size_t n) { m_items.resize(n); }

    // Appends a copy of every element of `other` (which may be this array).
    void AppendCopies(const ObjectArray& other)
    {
        const size_t n = other.m_items.size();
        m_items.reserve(m_items.size() + n);
        for (size_t i = 0; i < n; ++i)
            m_items.push_back(other.m_items[i]);
    }

    T* data() { return m_items.data(); }
    const T* data() const { return m_items.data(); }
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<T> m_items;
};

} // namespace sonvia
