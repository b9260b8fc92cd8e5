/*
 * Reads the refused-login notice; input that is not an object leaves the tip none and the state 0.
 */
#include "OVUserCloseTest.h"

#include "OVRecordFields.h"

OVUserCloseTest OVUserCloseTest::userCloseTestFromDictionary(const Json::Value& dictionary)
{
    OVUserCloseTest r;
    r.tipMsg = ovrecord::text(dictionary, "msg");
    r.state = ovrecord::integer(dictionary, "state");
    return r;
}
