/*
 * A touch that begins inside the button starts a hold: update runs the handler at once and is then
 * scheduled every kRepeatInterval. A move, an end, a cancel or leaving the scene calls endHold,
 * which unschedules update before SCButton's own handling runs. m_bHeld guards both update and
 * endHold.
 */
#include "AttackSkillButton.h"

#include "CCScriptSupport.h"

using namespace core2d;

AttackSkillButton* AttackSkillButton::button()
{
    // The base init would give it the default click sound: only the constructor runs.
    AttackSkillButton* button = new AttackSkillButton();
    button->autorelease();
    button->setTouchEnabled(true);
    button->setTouchForce(true);
    return button;
}

void AttackSkillButton::update(float)
{
    // Nothing fires without a hold or with handler 0.
    if (!m_bHeld || !m_nLuaHandler)
        return;
    CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine();
    if (!engine)
        return;
    // The handler may take the button off the stage and drop the last reference to it.
    retain();
    engine->executeFunctionWithIntegerData(m_nLuaHandler, getTag());
    release();
}

void AttackSkillButton::endHold()
{
    // Without a hold there is nothing scheduled to stop.
    if (!m_bHeld)
        return;
    m_bHeld = false;
    unschedule(schedule_selector(AttackSkillButton::update));
}

void AttackSkillButton::ccTouchesBegan(CCSet* touches, CCEvent* event)
{
    CCTouch* touch = firstTouch(touches);
    if (!touch || isOutsideClip(touch))
        return;
    // The retain keeps the button alive while update runs the handler inside this call.
    retain();
    if (!isPressed() && inTouchRect(touch)) {
        beginPress();
        m_bHeld = true;
        update(0);
        // Unscheduling first keeps a second begin during a hold from registering update twice.
        unschedule(schedule_selector(AttackSkillButton::update));
        schedule(schedule_selector(AttackSkillButton::update), kRepeatInterval);
    }
    clearTouchEvent(touches, event);
    release();
}

void AttackSkillButton::ccTouchesMoved(CCSet* touches, CCEvent* event)
{
    endHold();
    SCButton::ccTouchesMoved(touches, event);
}

void AttackSkillButton::ccTouchesEnded(CCSet* touches, CCEvent* event)
{
    endHold();
    SCButton::ccTouchesEnded(touches, event);
}

void AttackSkillButton::ccTouchesCancelled(CCSet* touches, CCEvent* event)
{
    endHold();
    SCButton::ccTouchesCancelled(touches, event);
}

void AttackSkillButton::onExit()
{
    endHold();
    SCButton::onExit();
}
