#pragma once
// What the game may ask of the device: screen size and density and graphics memory. Values come
// from the front end (the window, or settings for headless runs and tests).
namespace tw {

class Device {
public:
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    void setScreenSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    /// Dots per inch of the screen.
    float dpi() const { return dpi_; }
    void setDpi(float dpi) { dpi_ = dpi; }
    /// Graphics memory in MB.
    int graphicsMemoryMB() const { return graphicsMemoryMB_; }
    void setGraphicsMemoryMB(int mb) { graphicsMemoryMB_ = mb; }

private:
    int width_ = 1280, height_ = 720;
    float dpi_ = 160.0f;
    int graphicsMemoryMB_ = 2048;
};

}  // namespace tw
