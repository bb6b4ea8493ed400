/*
 * Keeps recent frame times in a ring buffer and writes the rates to the text widget each frame.
 */
#include "foundation/FPS_Viewer.h"

#include <cstdio>
#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"

void FPS_Viewer::Start() {
    gameObject().DontDestroyOnLoad();
    m_listDeltaTime.assign(MAX_COUNT, 0.0f);
    m_nIndex = 0;
}

void FPS_Viewer::Update() {
    // The list and index are public, so both are put back in range before the write below.
    if (m_listDeltaTime.size() != static_cast<std::size_t>(MAX_COUNT))
        m_listDeltaTime.assign(MAX_COUNT, 0.0f);
    if (m_nIndex < 0 || m_nIndex >= MAX_COUNT) m_nIndex = 0;
    float delta = engine::Time::deltaTime();
    m_listDeltaTime[static_cast<std::size_t>(m_nIndex)] = delta;
    float sum = 0.0f;
    for (float t : m_listDeltaTime)
        sum += t;
    // A frame time of 0 (time scale 0) reads as an infinite rate.
    float current = 1.0f / delta;
    // Averages times, not rates: 30 frames of 0.02 s sum to 0.6 and give 50.
    float average = 1.0f / (sum / static_cast<float>(MAX_COUNT));
    if (m_Text) {
        char text[160];
        std::snprintf(text, sizeof text, "FPS:%.2f\nAveFPS:%.2f", static_cast<double>(current),
                      static_cast<double>(average));
        m_Text->text = text;
    }
    // After slot 29 comes 0, the oldest entry.
    m_nIndex = (m_nIndex + 1) % MAX_COUNT;
}
