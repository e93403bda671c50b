#include "entities/FormData.hpp"

#include <array>
#include <cstdlib>
#include <iterator>

namespace {
constexpr std::size_t CirclePoints = 30;
constexpr float DefaultMaxSpeed = 8.f;
constexpr int DefaultShotInterval = 10;

constexpr ShotFlags OneBullet{false, false};
constexpr ShotFlags Bouncing{true, false};
constexpr ShotFlags SplitInSix{false, true};

// The form codes are corner counts, so the table is searched rather than indexed.
constexpr FormData Forms[] = {
    // form, roll place, points, top speed, shot interval, shield, shot, next
    {Form::Circle, 0, CirclePoints, 7.f, 5, false, OneBullet, Form::Triangle},
    {Form::Triangle, 1, 3, 10.f, DefaultShotInterval, false, OneBullet, Form::Square},
    {Form::Square, 2, 4, 6.f, DefaultShotInterval, true, OneBullet, Form::Pentagon},
    {Form::Pentagon, 3, 5, DefaultMaxSpeed, DefaultShotInterval, false, Bouncing, Form::Hexagon},
    {Form::Hexagon, 4, 6, DefaultMaxSpeed, DefaultShotInterval, false, SplitInSix, Form::Circle},
};
constexpr std::size_t FormCount = std::size(Forms);

constexpr FormData UnknownForm = {
    -1, -1, CirclePoints, DefaultMaxSpeed, DefaultShotInterval, false, OneBullet, Form::Circle};

constexpr const FormData* find(int form) {
    for (const FormData& row : Forms) {
        if (row.form == form) {
            return &row;
        }
    }
    return nullptr;
}

// The forms by their place in the roll; a place outside the roll's range stops the build here.
constexpr std::array<int, FormCount> formsByPlace() {
    std::array<int, FormCount> forms{};
    for (const FormData& row : Forms) {
        forms[static_cast<std::size_t>(row.rollPlace)] = row.form;
    }
    return forms;
}
constexpr std::array<int, FormCount> FormByPlace = formsByPlace();

// Each form is found at one place of the roll, and an orb's re-roll always changes the form:
// each form's successor is another form of the table.
constexpr bool tableHolds() {
    for (const FormData& row : Forms) {
        if (FormByPlace[static_cast<std::size_t>(row.rollPlace)] != row.form ||
            find(row.next) == nullptr || row.next == row.form) {
            return false;
        }
    }
    return true;
}
static_assert(tableHolds(), "each form has a place of its own in the roll and another form next");
} // namespace

const FormData& Form::data(int form) {
    const FormData* const row = find(form);
    return row != nullptr ? *row : UnknownForm;
}

int Form::roll() {
    return FormByPlace[static_cast<std::size_t>(std::rand() % static_cast<int>(FormCount))];
}

int Form::next(int form) {
    return data(form).next;
}
