// The list of system and activity messages.
#pragma once

#include "OVBaseViewController.h"

class SystemMessagesController : public OVBaseViewController {
public:
    // Marks that the floating menu opened it.
    void setIsInsertByShotCut(bool flag) { m_insertByShotCut = flag; }
    bool isInsertByShotCut() const { return m_insertByShotCut; }

    // Opened from the floating menu, back closes the whole wrapper.
    void backButtonTaped() override;

protected:
    void viewDidLoad() override;

private:
    bool m_insertByShotCut = false;
};
