#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <initializer_list>
#include <span>

// A list of at most N card IDs (or slot indices) kept in place, for the
// choices made every frame: filling and reading one never touches the heap.
// Adding beyond N is a caller's mistake; the extra card is not kept.
template <std::size_t N>
class CardList {
public:
    static constexpr std::size_t kCapacity = N;

    CardList() = default;
    CardList(std::initializer_list<int> ids) {
        for (int id : ids)
            push_back(id);
    }

    void push_back(int id) {
        assert(m_size < N);
        if (m_size < N) m_ids[m_size++] = id;
    }
    void clear() { m_size = 0; }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    int operator[](std::size_t i) const { return m_ids[i]; }
    int front() const { return m_ids[0]; }
    const int* begin() const { return m_ids.data(); }
    const int* end() const { return m_ids.data() + m_size; }
    std::span<const int> span() const { return {m_ids.data(), m_size}; }
    operator std::span<const int>() const { return span(); }

    bool contains(int id) const {
        for (int held : *this)
            if (held == id) return true;
        return false;
    }

    friend bool operator==(const CardList& a, const CardList& b) {
        if (a.m_size != b.m_size) return false;
        for (std::size_t i = 0; i < a.m_size; ++i)
            if (a.m_ids[i] != b.m_ids[i]) return false;
        return true;
    }

private:
    std::array<int, N> m_ids{};
    std::size_t m_size = 0;
};
