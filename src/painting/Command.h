#pragma once

namespace tintwell {

// Base of the paint commands: a number unique within the app run.
class Command {
public:
    // Numbered by IdGenerator.
    Command();
    explicit Command(int id) : id(id) {}
    virtual ~Command() = default;

    int Id() const { return id; }
    void SetId(int value) { id = value; }

private:
    int id;
};

} // namespace tintwell
