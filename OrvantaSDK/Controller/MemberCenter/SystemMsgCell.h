// One row of the messages list: a card with the message's title, its body rendered from HTML and
// its publication time, on a background that tells read from unread. The body's height sets
// the card's: the card is the body's height + 60 points. The list measures each row with the
// same body text and width (bodyText, bodyWidth), so that rows and cards agree.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "OVHTMLText.h"
#include "OVInitInfo.h"
#include "OVUIImageView.h"
#include "OVUILabel.h"
#include "OVUIView.h"

class SystemMsgCell : public ovui::View {
public:
    static constexpr const char* kReuseIdentifier = "MsgListCellIdentifier";
    static constexpr float kCardLeft = 10;
    static constexpr float kCardTop = 7;
    // Title, body and time around the body: 2.5 + 30 above, 25 + 2.5 below.
    static constexpr float kCardExtra = 60;

    static std::shared_ptr<SystemMsgCell> create();
    const char* className() const override { return "SystemMsgCell"; }

    // Fills the cell for a row: title, time, body, background and row number.
    void setContent(const OVSystemMsgInfoPtr& message, int32_t index);

    // The screen's width in portrait orientation, whichever way it is turned now.
    static float portraitScreenWidth();
    // The card's width and the body's, both from the portrait width.
    static float cardWidth() { return portraitScreenWidth() - 20; }
    static float bodyWidth() { return cardWidth() - 50; }
    // A message body as the cell shows it: 12-point text of colour "464646".
    static std::shared_ptr<const OVHTMLText> bodyText(const std::string& html);

    // Whether the list is measuring rows by their loaded pages; only web-page bodies use it, and
    // this cell renders text, so it is kept and never acted on.
    bool nocExit = true;
    ovui::ImageView* containerView() const { return m_container.get(); }
    ovui::Label* titleLabel() const { return m_title.get(); }
    ovui::Label* contentLabel() const { return m_content.get(); }
    ovui::Label* timeLabel() const { return m_time.get(); }
    int32_t cellIndex() const { return m_index; }
    // The name of the card's current background image.
    const std::string& backgroundName() const { return m_backgroundName; }

protected:
    SystemMsgCell();

private:
    void build();

    std::shared_ptr<ovui::ImageView> m_container;
    std::shared_ptr<ovui::Label> m_title;
    std::shared_ptr<ovui::Label> m_content;
    std::shared_ptr<ovui::Label> m_time;
    int32_t m_index = 0;
    std::string m_backgroundName;
};
