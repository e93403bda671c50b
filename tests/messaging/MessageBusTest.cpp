#include "messaging/MessageBus.hpp"
#include "messaging/Message.hpp"
#include "support/RecordingReceiver.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {
// Four receivers on one bus that write the order of their calls into a shared log.
struct LoggedBus : public ::testing::Test {
    MessageBus bus;
    std::array<RecordingReceiver, 4> receivers;
    std::vector<std::string> log;

    void SetUp() override {
        for (std::size_t i = 0; i < receivers.size(); ++i) {
            bus.addReceiver(&receivers[i]);
            receivers[i].onReceive = [this, i](Message& message) {
                log.push_back(std::to_string(i) + ":" + std::to_string(message.id));
            };
        }
    }
};

TEST_F(LoggedBus, UnclaimedMessageVisitsEveryReceiverOnceInOrder) {
    Message message("a");
    bus.send(message);
    const std::string id = std::to_string(hashId("a"));
    EXPECT_EQ(log, (std::vector<std::string>{"0:" + id, "1:" + id, "2:" + id, "3:" + id}));
}

TEST_F(LoggedBus, TrueStopsTheDispatch) {
    receivers[1].result = true;
    Message message("a");
    bus.send(message);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(receivers[2].received.empty());
    EXPECT_TRUE(receivers[3].received.empty());
}

TEST_F(LoggedBus, NestedSendCompletesBeforeTheOuterGoesOn) {
    receivers[2].onReceive = [this](Message& message) {
        log.push_back("2:" + std::to_string(message.id));
        if (message.id == hashId("outer")) {
            Message inner("inner");
            bus.send(inner);
        }
    };
    Message outer("outer");
    bus.send(outer);
    const std::string o = std::to_string(hashId("outer"));
    const std::string i = std::to_string(hashId("inner"));
    EXPECT_EQ(log, (std::vector<std::string>{"0:" + o, "1:" + o, "2:" + o, "0:" + i, "1:" + i,
                                             "2:" + i, "3:" + i, "3:" + o}));
}

TEST_F(LoggedBus, ReceiversAddedDuringADispatchAreNotVisitedByIt) {
    RecordingReceiver late;
    receivers[0].onReceive = [this, &late](Message&) { bus.addReceiver(&late); };
    Message first("a");
    bus.send(first);
    EXPECT_TRUE(late.received.empty());
    EXPECT_EQ(receivers[3].received.size(), 1u);

    receivers[0].onReceive = nullptr;
    Message second("b");
    bus.send(second);
    EXPECT_EQ(late.received.size(), 1u);
}

TEST(MessageBus, SendOnAnEmptyBusDoesNothing) {
    MessageBus bus;
    Message message("a");
    bus.send(message);
    EXPECT_EQ(bus.receiverCount(), 0u);
}
} // namespace
