/*
 * Turns names into hashes so that ids and parameter keys compare as integers.
 */
#include "messaging/Message.hpp"

Message::Message(const char* name) : id(hashId(name)) {}

bool Message::hasParam(const char* name) const {
    return params.count(hashId(name)) != 0;
}
