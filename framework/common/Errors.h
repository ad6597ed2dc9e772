#pragma once
// Error kinds of the framework. Each carries the standard wording of its kind unless a caller
// gives the message the situation calls for.
#include <stdexcept>
#include <string>

namespace Brindle {

// A value was converted to a type it does not have.
class InvalidCastException : public std::runtime_error {
public:
    InvalidCastException() : std::runtime_error("Specified cast is not valid.") {}
    explicit InvalidCastException(const std::string& m) : std::runtime_error(m) {}
};

// A map was asked for a key it does not hold.
class KeyNotFoundException : public std::out_of_range {
public:
    explicit KeyNotFoundException(const std::string& key)
        : std::out_of_range("The given key '" + key + "' was not present in the dictionary.") {}
    // A failed lookup whose caller words the message itself.
    static KeyNotFoundException Custom(const std::string& message) { return KeyNotFoundException(message, 0); }

private:
    KeyNotFoundException(const std::string& message, int) : std::out_of_range(message) {}
};

// A map was given a key it holds already.
class DuplicateKeyException : public std::invalid_argument {
public:
    explicit DuplicateKeyException(const std::string& key)
        : std::invalid_argument("An item with the same key has already been added. Key: " + key) {}
};

// A required value was none.
class ArgumentNullException : public std::invalid_argument {
public:
    explicit ArgumentNullException(const std::string& name)
        : std::invalid_argument("Value cannot be null. (Parameter '" + name + "')") {}
};

class ArgumentOutOfRangeException : public std::out_of_range {
public:
    explicit ArgumentOutOfRangeException(const std::string& name)
        : std::out_of_range("Specified argument was out of the range of valid values. (Parameter '" + name + "')") {}
};

// A collection changed while it was being enumerated.
class InvalidOperationException : public std::logic_error {
public:
    explicit InvalidOperationException(const std::string& m) : std::logic_error(m) {}
};

}  // namespace Brindle
