// A text box that reveals its text a piece at a time, one step every 0.3 s, like a typewriter
// (story dialogues, tutorial speech). The text is the game's markup, so a step reveals a whole
// colour code, a whole "#(...)" group or a whole character, and the revealed part keeps its
// colours, line breaks and pictures. Stopping shows everything at once.
#pragma once

#include <cstddef>
#include <string>

#include "SCTextBox.h"

class VerbatimDisplay : public VIZeridu::SCTextBox {
public:
    static constexpr float kStepInterval = 0.3f;

    ~VerbatimDisplay() override = default;

    // Autoreleased, parsed by the game's markup parser, no vertical scrolling; null when the
    // box cannot be made. Shows nothing yet.
    static VerbatimDisplay* newVerbatimDisplay(unsigned int width, unsigned int height, const char* font, float size);

    // Replaces the text; the revealed length stays, so a text that begins with the previous one
    // goes on from there. start: reveal from the next step on. What shows changes only then.
    void setVerbatimText(const char* text, bool start);
    void startVerbatim();
    // Shows the whole text and stops; false when a reveal was running, true when it had ended.
    bool stopVerbatim();

    // One step of the reveal.
    void onTimmer(float dt);

    // How many bytes a step at position reveals: a colour code (star, digit, star), a "_" with
    // its next byte, a "#" group up to its ")", or one character, each whole. It may reach past
    // the end: the caller keeps within the text.
    static size_t stepLength(const std::string& text, size_t position);

    size_t revealedLength() const { return m_position; }

private:
    VerbatimDisplay() = default;

    std::string m_text;
    bool m_hasText = false;
    size_t m_position = 0;  // bytes revealed
    bool m_stopped = true;
};
