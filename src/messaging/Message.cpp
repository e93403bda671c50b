#include "messaging/Message.hpp"

Message::Message(const std::string& name) : id(hashId(name.c_str())) {}

bool Message::hasParam(const std::string& name) const {
    return params.count(hashId(name.c_str())) != 0;
}
