#pragma once
// The pictures that picgen draws at build time, as PNG bytes in the generated pictures_data.cpp.
struct TFormPictureData {
    const char* name;  // UTF-8, "<form>.<component>[.<state>]"
    int width;
    int height;
    const unsigned char* png;
    unsigned long size;
};

extern const TFormPictureData kFormPictureData[];
extern const int kFormPictureDataCount;
