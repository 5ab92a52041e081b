#pragma once

namespace tintwell {

// Base of the paint commands: a number unique among the paint board's commands, which its
// IdGenerator gives them as they are made; 0 for one that nobody numbered.
class Command {
public:
    Command() = default;
    explicit Command(int id) : id(id) {}
    virtual ~Command() = default;

    int Id() const { return id; }
    void SetId(int value) { id = value; }

private:
    int id = 0;
};

} // namespace tintwell
