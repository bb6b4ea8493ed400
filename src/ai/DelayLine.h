#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

// The decisions of an opponent on their way: a line of fixed length through
// which every decision passes, so that it comes out as many calls later as
// the line is long. The length changes only on Reset, which keeps the
// storage; passing decisions through never allocates.
class DelayLine {
public:
    // `length` copies of `value`; a line of length 0 hands every decision straight back.
    void Reset(std::size_t length, int value);
    // Puts `decision` in at the back and takes the oldest one out at the front.
    int Pass(int decision);

    std::size_t size() const { return m_slots.size(); }
    bool empty() const { return m_slots.empty(); }
    // The oldest and the newest decision in the line (not empty).
    int front() const { return m_slots[m_head]; }
    int back() const { return m_slots[(m_head + m_slots.size() - 1) % m_slots.size()]; }
    // Front to back.
    std::vector<int> Contents() const;
    // Replaces the line, oldest first.
    DelayLine& operator=(std::initializer_list<int> decisions);

private:
    std::vector<int> m_slots;
    std::size_t m_head = 0;  // the front
};
