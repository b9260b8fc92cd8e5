#include "QZMainScene.h"

#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCActionMove.h"
#include "CCActionComposite.h"
#include "CCArray.h"
#include "CCDirector.h"

using namespace core2d;

QZMainScene* QZMainScene::node()
{
    auto* scene = new QZMainScene();
    scene->autorelease();
    return scene;
}

void QZMainScene::setMapCenter(const CCPoint& p)
{
    setMapCenter(static_cast<int>(p.x), static_cast<int>(p.y));
}

void QZMainScene::setMapCenter(int cx, int cy)
{
    const float s = getScale();
    const float W = getMapSize().width * s, H = getMapSize().height * s;
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    const float w = window.width, h = window.height;
    const float x = static_cast<float>(cx), y = static_cast<float>(cy);
    CCPoint position;
    // Vertically the point is measured from the top; the node's y runs upward from the bottom.
    if (H - y < h / 2)
        position.y = 0;
    else if (h / 2 + (H - y) >= H)
        position.y = h - H;
    else if (H <= h / 2)
        position.y = 0;
    else
        position.y = h / 2 - (H - y);
    if (x < w / 2)
        position.x = 0;
    else if (x + w / 2 >= W)
        position.x = w - W;
    else if (W <= w / 2)
        position.x = 0;
    else
        position.x = w / 2 - x;
    SCMainScene::setPosition(position);
}

void QZMainScene::mapinitdt(CCNode*)
{
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    const float s = getScale();
    CCPoint p = getPosition();
    if (p.x > 0)
        p.x = 0;
    if (p.y > 0)
        p.y = 0;
    if (p.x + s * getMapSize().width < window.width)
        p.x = window.width - s * getMapSize().width;
    if (p.y + s * getMapSize().height < window.height)
        p.y = window.height - s * getMapSize().height;
    SCMainScene::setPosition(p);
}

void QZMainScene::mapDT()
{
    mapinitdt();
    stopAllActions();
    const CCPoint p = getPosition();
    CCArray* steps = CCArray::array();
    for (int round = 0; round < 3; ++round) {
        steps->addObject(CCMoveTo::actionWithDuration(0.04f, CCPoint(p.x, p.y + 5)));
        steps->addObject(CCMoveTo::actionWithDuration(0.04f, CCPoint(p.x, p.y - 5)));
        steps->addObject(CCMoveTo::actionWithDuration(0.03f, CCPoint(p.x, p.y + 3)));
        steps->addObject(CCMoveTo::actionWithDuration(0.03f, CCPoint(p.x, p.y - 3)));
        steps->addObject(CCMoveTo::actionWithDuration(0.03f, p));
    }
    steps->addObject(CCCallFuncN::actionWithTarget(this, callfuncN_selector(QZMainScene::mapinitdt)));
    runAction(CCSequence::actionsWithArray(steps));
}
