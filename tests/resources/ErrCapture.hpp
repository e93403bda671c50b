/*
 * Swaps the stream buffer of sf::err() for an in-memory one and restores it on destruction.
 */
#pragma once

#include <SFML/System/Err.hpp>

#include <sstream>
#include <streambuf>
#include <string>

// Everything written to sf::err() while it lives.
class ErrCapture {
public:
    ErrCapture() : m_saved(sf::err().rdbuf(m_text.rdbuf())) {}
    ~ErrCapture() { sf::err().rdbuf(m_saved); }
    ErrCapture(const ErrCapture&) = delete;
    ErrCapture& operator=(const ErrCapture&) = delete;
    std::string text() const { return m_text.str(); }

private:
    // Must stay declared before m_saved, whose initializer uses this stream's buffer.
    std::ostringstream m_text;
    std::streambuf* m_saved;
};
