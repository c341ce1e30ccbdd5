#pragma once
// Exception classes of the whole system. Parsing and range errors of dates and
// numbers are conversion errors or range errors; domain errors of the numerical
// routines (square root or logarithm outside their domain, 0/0) are math errors.
// No routine returns an invented value where one of these applies.

#include <stdexcept>
#include <string>

namespace kestrane {

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that does not convert (dates, times, integers, reals).
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Floating-point faults that the arithmetic would trap on.
class EMathError : public Exception {
public:
    using Exception::Exception;
};
class EInvalidOp : public EMathError {  // e.g. arcsine of 1.5, logarithm of -1, 0/0
public:
    using EMathError::EMathError;
};
class EZeroDivide : public EMathError {  // e.g. logarithm of 0
public:
    using EMathError::EMathError;
};
// Range errors; also raised for Julian Dates outside the accepted range.
class EOverflow : public EMathError {
public:
    using EMathError::EMathError;
};
class EUnderflow : public EMathError {
public:
    using EMathError::EMathError;
};

}  // namespace kestrane
