// The advert pop-up: the advert's title and a 3:2 picture on a dark panel. The close button
// records a close by hand; a tap on the picture records a close by detail and opens the advert's
// page. Either way the moment's record is saved at once.
#pragma once

#include <functional>
#include <memory>

#include "OVImageView.h"
#include "OVInitInfo.h"
#include "OVUIButton.h"
#include "OVUILabel.h"
#include "OVUIViewController.h"

class OVADViewController : public ovui::ViewController {
public:
    explicit OVADViewController(int position) : m_position(position) {}

    void setData(std::shared_ptr<adv> advert) { m_adData = std::move(advert); }
    const std::shared_ptr<adv>& adData() const { return m_adData; }
    int position() const { return m_position; }
    // Takes the package's screens away when the advert's page closes.
    std::function<void()> dissapearBlock;
    void setDissapearBlock(std::function<void()> block) { dissapearBlock = std::move(block); }

    ovui::View* adContainerView() const { return m_container.get(); }
    ovui::Label* titleLabel() const { return m_title.get(); }
    OVImageView* adImageView() const { return m_image.get(); }
    ovui::Button* closeButton() const { return m_close.get(); }

    void closeAd();
    void adDetail();
    void updateWithType(int method);
    void adjustSize();
    unsigned int supportedInterfaceOrientations() const override { return 30; }

protected:
    void viewDidLoad() override;

private:
    void addSubview();

    int m_position;
    std::shared_ptr<adv> m_adData;
    ovui::ViewPtr m_container;
    ovui::ViewPtr m_navView;
    std::shared_ptr<ovui::Label> m_title;
    std::shared_ptr<ovui::Button> m_close;
    std::shared_ptr<OVImageView> m_image;
};
