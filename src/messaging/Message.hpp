#pragma once

#include "messaging/HashId.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

// A named request or notification with owned, typed parameters. The name is kept only as its
// hash; each parameter is a heap copy of a trivially copyable value keyed by its name's hash.
class Message {
public:
    // Names are hashed where they lie: a message allocates only for its parameters.
    explicit Message(const char* name);
    explicit Message(const std::string& name) : Message(name.c_str()) {}
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;

    std::uint32_t id;

    template <typename T> void setParam(const char* name, const T& value) {
        static_assert(std::is_trivially_copyable<T>::value,
                      "message parameters are copied byte by byte");
        Block block = std::make_unique<std::max_align_t[]>(blockUnits(sizeof(T)));
        std::memcpy(block.get(), &value, sizeof(T));
        params[hashId(name)] = std::move(block);
    }
    template <typename T> void setParam(const std::string& name, const T& value) {
        setParam(name.c_str(), value);
    }

    // Null when nothing is stored under the name; the reader must ask for the stored kind.
    template <typename T> const T* getParam(const char* name) const {
        static_assert(std::is_trivially_copyable<T>::value,
                      "message parameters are copied byte by byte");
        const auto found = params.find(hashId(name));
        if (found == params.end()) {
            return nullptr;
        }
        return reinterpret_cast<const T*>(found->second.get());
    }
    template <typename T> const T* getParam(const std::string& name) const {
        return getParam<T>(name.c_str());
    }

    bool hasParam(const char* name) const;
    bool hasParam(const std::string& name) const { return hasParam(name.c_str()); }
    std::size_t paramCount() const { return params.size(); }

private:
    // max_align_t units keep every stored value suitably aligned.
    using Block = std::unique_ptr<std::max_align_t[]>;
    static std::size_t blockUnits(std::size_t bytes) {
        return (bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
    }

    std::map<std::uint32_t, Block> params;
};
