#pragma once

// What a transport needs to reach one display connection; made from a stored connection.
class InterfaceParameters
{
public:
    enum Type { Network = 0, Serial = 1 };

    explicit InterfaceParameters(int type)
        : type(type)
    {}
    virtual ~InterfaceParameters() = default;

    const int type;
};
