// The store's own instances of its forms, used when the forms registry holds
// none of that type (before start-up has registered them); made on first use.
#pragma once

template <class F>
F& own_store_form()
{
    // Kept to the end of the run like the registered forms, and never left to
    // static destruction after the application object is gone.
    static F* form = nullptr;
    if (!form)
        form = new F();
    return *form;
}
