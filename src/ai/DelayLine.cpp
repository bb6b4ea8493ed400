/*
 * A ring buffer: m_head marks the oldest entry, and the newest sits just before it, wrapping
 * round.
 */
#include "ai/DelayLine.h"

void DelayLine::Reset(std::size_t length, int value) {
    m_slots.assign(length, value);
    m_head = 0;
}

int DelayLine::Pass(int decision) {
    if (m_slots.empty()) return decision;
    const int oldest = m_slots[m_head];
    // The new decision takes the slot just read. With length 2, a value passed in now comes out on
    // the second call after this one.
    m_slots[m_head] = decision;
    if (++m_head == m_slots.size()) m_head = 0;
    return oldest;
}

std::vector<int> DelayLine::Contents() const {
    std::vector<int> decisions;
    decisions.reserve(m_slots.size());
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        decisions.push_back(m_slots[(m_head + i) % m_slots.size()]);
    return decisions;
}

DelayLine& DelayLine::operator=(std::initializer_list<int> decisions) {
    m_slots.assign(decisions);
    m_head = 0;
    return *this;
}
